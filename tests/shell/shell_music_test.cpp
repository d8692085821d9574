// test-labels: audio
// Songs in turn through the mixer (dummy audio driver) with the shipped MIDI
// files and synthesiser setup: the song list, the play order and its wrap,
// songs that fail, the focus, the volume, and the external player command.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/WEXSound.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/TableState.h"
#include "shell/players/CPlayer.h"
#include "shell/music/Music.h"
#include "shell/players/PlayerOptions.h"
#include "shell/players/Players.h"

namespace {

// The built data's music folder, with its trailing slash, so a file name can be appended directly.
const std::string kBuiltMusic = ZAV_BUILT_DATA "/Music/";

// Copies the whole file through the stream buffer in binary mode, so the MIDI bytes arrive
// unchanged.
void Copy(const std::string &from, const std::string &to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

// The temporary stream is closed at the end of the statement, so the file is complete before the
// caller's next step reads or lists it.
void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

// Each line of the file without its newline, in order; an unopenable file gives an empty vector.
std::vector<std::string> Lines(const std::string &path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// stat follows symbolic links, so a link that leads nowhere counts as absent.
bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Each case starts with a fresh data folder holding two built songs and Broken.mid, whose bytes
// are no MIDI, with sound up, gPlayer pointing at Ann and the song list read from that folder.
class Music : public ::testing::Test {
protected:
    void SetUp() override {
        home = getenv("HOME");
        // A data folder of the case's own: songs an earlier case added never
        // reach its list.
        data = home + "/data-XXXXXX";
        // g_mkdtemp replaces the XXXXXX in place, so afterwards data holds the name of the folder
        // it made.
        ASSERT_NE(g_mkdtemp(&data[0]), nullptr);
        mkdir((data + "/Music").c_str(), 0700);
        Copy(kBuiltMusic + "Ode to Joy.mid", data + "/Music/Ode to Joy.mid");
        Copy(kBuiltMusic + "Greensleeves.mid", data + "/Music/Greensleeves.mid");
        Write(data + "/Music/Broken.mid", "not a song");
        // Overwrites any earlier value, so the path setup that follows finds this case's folder.
        setenv("ZAV_DATA", data.c_str(), 1);
        vantu_setgamename("ZAV");
        vantu_initpaths("zav");
        vantu_setcdrompath("");
        UseBuiltInSynthesiser(ZAV_BUILT_DATA);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        InitSound(8);
        // Every case drives the mixer, so a case stops here if SDL_mixer did not come up.
        ASSERT_TRUE(gSDLMixerEnabled);
        // These globals outlive a case, so each is set again: music on, music follows the focus,
        // and the built-in synthesiser with an empty player command.
        gMusicOn = gSoundOn = 1;
        gMusicFollowsFocus = 1;
        gUseExtMIDIPlayer = 0;
        gMidiCmdLine[0] = 0;
        player.IPlayer("Ann");
        gPlayer = &player;
        // Runs last, once the data path is set, so the list holds exactly the three files copied
        // above.
        InitMusic();
    }
    // The song is stopped and the player cleared before sound and SDL shut down, the reverse of
    // SetUp.
    void TearDown() override {
        EndQuickTimeMovie();
        ClearMusicPlayer();
        gPlayer = nullptr;
        ExitSound();
        SDL_Quit();
    }
    // The player's song table is the program's list; the order is given.
    void Order(std::vector<short> order) {
        // Fills the player's list first, then overwrites only the leading entries: Order({2, 0})
        // leaves fPlayOrder[0] = 2, fPlayOrder[1] = 0 and a count of 2.
        FillPlayersSongList();
        for (size_t k = 0; k < order.size(); k++)
            player.fPlayOrder[k] = order[k];
        player.fNumPlayOrder = static_cast<short>(order.size());
    }
    // Index of the song whose display name matches, or -1 if none does; installed songs show
    // without ".mid", while the disc's Samba shows as "Samba.mid".
    short Song(const char *name) {
        for (int i = 0; i < gNumberOfSongs; i++)
            if (SongDisplayName(gSongArray[i], gIsOnCD[i] != 0) == name)
                return static_cast<short>(i);
        return -1;
    }
    std::string home, data;
    CPlayer player;
};

TEST_F(Music, TheSongListTakesEveryFileNamedMidOfTheFoldersThatExist) {
    EXPECT_EQ(gCouldntFindMusicFolder, 0);
    EXPECT_EQ(gNumberOfSongs, 3);
    EXPECT_GE(Song("Ode to Joy"), 0);
    EXPECT_GE(Song("Broken"), 0);
    EXPECT_EQ(std::string(gSongArray[Song("Greensleeves")]), data + "/Music/Greensleeves.mid");

    // A relative data path is found without changing the working folder.
    Write(data + "/Music/Notes.midi", "");
    ASSERT_EQ(chdir(home.c_str()), 0);
    // Strips home and its slash, leaving only the folder's own name, which resolves against home,
    // the working folder set just above.
    setenv("ZAV_DATA", data.substr(home.size() + 1).c_str(), 1);
    vantu_initpaths("zav");
    InitMusic();
    // Notes.midi is left out, because only names ending in ".mid" are taken.
    EXPECT_EQ(gNumberOfSongs, 3);  // ".mid" at the end of the name only
    char cwd[4096];
    EXPECT_EQ(std::string(getcwd(cwd, sizeof cwd)), home);
}

TEST_F(Music, ASongOnTheDiscIsListedOnceAndOnlyByItsOwnName) {
    const std::string disc = home + "/disc";
    mkdir(disc.c_str(), 0700);
    mkdir((disc + "/Music").c_str(), 0700);
    Write(disc + "/Music/Greensleeves.mid", "");
    Write(disc + "/Music/Samba.mid", "");
    Write(data + "/Music/a.mid", "");
    vantu_setcdrompath(disc.c_str());
    InitMusic();
    // Ode to Joy, Greensleeves, Broken and a, installed, plus Samba; the disc's Greensleeves
    // shares its name with an installed file and is not counted again.
    EXPECT_EQ(gNumberOfSongs, 5);  // four installed, Samba on the disc
    const short samba = Song("Samba.mid");
    ASSERT_GE(samba, 0);
    EXPECT_EQ(gIsOnCD[samba], 1);
    EXPECT_EQ(Song("Greensleeves.mid"), -1);
    vantu_setcdrompath("");
}

TEST_F(Music, WithoutAnyMusicFolderNoSongEverStarts) {
    setenv("ZAV_DATA", (home + "/nowhere").c_str(), 1);
    vantu_initpaths("zav");
    rmdir((std::string(vantu_getprefpath()) + "/Music").c_str());
    InitMusic();
    EXPECT_EQ(gCouldntFindMusicFolder, 1);
    // An order and a current song are given, so nothing but the missing folder keeps MusicIdle
    // from starting one.
    player.fNumPlayOrder = 1;
    gCurrentSong = 0;
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);
}

TEST_F(Music, SongsPlayInTheOrderAndWrapAround) {
    Order({Song("Ode to Joy"), Song("Greensleeves")});
    // Entry 1 of the order, so the wrap back to entry 0 comes after one song.
    gCurrentSong = 1;
    MusicIdle();
    ASSERT_EQ(gMovieInProgress, 1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(CurrentSongName(), "Greensleeves");
    Mix_HaltMusic();  // the song has ended
    // The idle step sees the song has ended, clears the movie and wraps gCurrentSong from 1 to 0;
    // a further step is needed to start the next song.
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);
    EXPECT_EQ(gCurrentSong, 0);
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 1);
    EXPECT_EQ(CurrentSongName(), "Ode to Joy");
    NextSong();
    EXPECT_EQ(gCurrentSong, 1);
    EXPECT_EQ(CurrentSongName(), "Greensleeves");
}

TEST_F(Music, ASongThatCannotBeLoadedIsSkipped) {
    Order({Song("Broken"), Song("Ode to Joy")});
    // Loading fails at play time, so the idle step moves to entry 1 without starting anything.
    unlink((data + "/Music/Broken.mid").c_str());  // gone since the list was made
    gCurrentSong = 0;
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);
    EXPECT_EQ(gCurrentSong, 1);
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 1);
}

TEST_F(Music, SpecialFilesNeverReachTheMixerAndAFailedSongIsNotLoadedAgain) {
    const std::string folder = data + "/Music/";
    ASSERT_EQ(mkfifo((folder + "Fifo.mid").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder + "Folder.mid").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder + "Zero.mid").c_str()), 0);
    for (const char *name : {"Fifo.mid", "Folder.mid", "Zero.mid"}) {
        // A FIFO, a directory and a link to a device are all refused before the mixer reads them.
        EXPECT_EQ(LoadSong(folder + name), nullptr) << name;
        EXPECT_NE(std::string(Mix_GetError()).find("is no song file"), std::string::npos) << name;
    }
    Write(folder + "Empty.mid", "");
    EXPECT_EQ(LoadSong(folder + "Empty.mid"), nullptr);
    // The second attempt is refused without reading, and the message says it could not be loaded.
    EXPECT_EQ(LoadSong(folder + "Empty.mid"), nullptr);
    EXPECT_NE(std::string(Mix_GetError()).find("could not be loaded"), std::string::npos) << "not tried again";
    // The only song a FIFO: the table's idle step skips it and goes on.
    InitMusic();
    Order({Song("Fifo")});
    gCurrentSong = 0;
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);
    Mix_Music *song = LoadSong(folder + "Ode to Joy.mid");
    EXPECT_NE(song, nullptr);
    Mix_FreeMusic(song);
}

TEST_F(Music, AnOrderThatNamesNoSongOrAShorterOrderNeverIndexesPastItsEnd) {
    // 57 is past the three listed songs, so entry 0 is skipped without indexing gSongArray.
    Order({57, Song("Ode to Joy")});
    gCurrentSong = 0;
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);
    EXPECT_EQ(gCurrentSong, 1);
    gCurrentSong = 9;  // drawn before the order was made shorter
    MusicIdle();
    EXPECT_EQ(gCurrentSong, 1);  // from the top, where entry 0 names no song
    EXPECT_EQ(gMovieInProgress, 0);
    EndQuickTimeMovie();
    // Song 5 is past the list: nothing starts, and the current entry goes back to 0.
    StartQuickTimeMovie(5);
    EXPECT_EQ(gMovieInProgress, 0);
    EXPECT_EQ(gCurrentSong, 0);
    gCurrentSong = -1;
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);  // -1: no song until one is chosen
}

TEST_F(Music, AHeldSongWaitsUntilStartUpLetsItGo) {
    Order({Song("Ode to Joy")});
    gCurrentSong = 0;
    HoldMusic(true);
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 0);
    HoldMusic(false);
    MusicIdle();
    EXPECT_EQ(gMovieInProgress, 1);
}

TEST_F(Music, TheSongPausesWithoutTheFocusOnlyWhenItShould) {
    Order({Song("Ode to Joy")});
    gCurrentSong = 0;
    MusicIdle();
    ASSERT_EQ(gMovieInProgress, 1);
    ActivateMovie(0);
    EXPECT_FALSE(Mix_PausedMusic());  // music follows the focus: it plays on
    gMusicFollowsFocus = 0;
    ActivateMovie(0);
    EXPECT_TRUE(Mix_PausedMusic());
    ActivateMovie(1);
    EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(Music, TheVolumeIsHalvedForTheMixerAndAnInvalidOnePlaysAtItsMaximum) {
    Order({Song("Ode to Joy")});
    gCurrentSong = 0;
    MusicIdle();
    SetTheMovieVolume(100);
    // The mixer's volume is half the player's: 100 gives 50.
    EXPECT_EQ(Mix_VolumeMusic(-1), 50);
    SetTheMovieVolume(300);
    // 300 is out of range, so the mixer plays at 128, its maximum, while the player keeps the
    // value as stored.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    EXPECT_EQ(player.fMusicVolume, 300);
    gMusicOn = 0;
    HandleMusicOptions();
    EXPECT_EQ(gMovieInProgress, 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Music, TheExternalPlayerRunsWithItsArgumentsAndNoShell) {
    const std::string record = data + "/argv.txt", script = data + "/record-argv";
    // The script writes each argument on a line of its own to a .part file and then renames it, so
    // the record only appears once it is complete; the sleep keeps it running as the playing song.
    Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record + ".part\nmv " + record +
                      ".part " + record + "\nexec sleep 30\n");
    chmod(script.c_str(), 0700);
    gUseExtMIDIPlayer = 1;
    // The command holds ;, $( ) and quotes: split on blanks with no shell, each piece reaches the
    // script literally, and the touch never runs.
    const std::string command = script + " a;b $(touch " + data + "/pwned) 'q'";
    ASSERT_TRUE(SetMusicPlayer(command.c_str()));
    EXPECT_EQ(std::string(gMidiCmdLine), command);
    Order({Song("Ode to Joy")});
    gCurrentSong = 0;
    MusicIdle();
    ASSERT_EQ(gMovieInProgress, 1);
    // Waits up to 100 times 50 ms, 5 seconds, for the script to write its record.
    for (int i = 0; i < 100 && !Exists(record); i++)
        g_usleep(50000);
    EXPECT_EQ(Lines(record),
              (std::vector<std::string>{"a;b", "$(touch", data + "/pwned)", "'q'", data + "/Music/Ode to Joy.mid"}));
    EXPECT_FALSE(Exists(data + "/pwned"));
}

TEST_F(Music, AnEmptyCommandIsNeverHandedToTheMixer) {
    gUseExtMIDIPlayer = 1;
    ASSERT_TRUE(SetMusicPlayer("/bin/true"));
    // A command of blanks only clears the external player, so the song goes to the mixer as MIDI.
    ASSERT_TRUE(SetMusicPlayer("   "));  // cleared: the synthesiser plays again
    Order({Song("Ode to Joy")});
    gCurrentSong = 0;
    MusicIdle();
    ASSERT_EQ(gMovieInProgress, 1);
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MID);
}

}  // namespace
