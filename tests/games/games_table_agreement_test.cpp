// Every game's facts agree across the places that hold them: the table of
// games and the class it makes, the Game menu, the cheat question, the
// winnable-deal list and the help screen of the built data directory, the
// list the pictures and help texts are drawn from, the deal the search plays,
// and the whole-program mouse test's way of playing the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "games/GameTable.h"
#include "platform/WEXResources.h"
#include "rendering/TableState.h"
#include "search/GameSearches.h"
#include "tests/games/GameTest.h"
#include "tests/games/GamesByMouse.h"
#include "tools/art/GameList.h"

namespace {

const std::string kData = ZAV_BUILT_DATA;

bool Exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The resource file's entry; the resources keep the text.
std::string Text(bool (*get)(short, char **), short id) {
    char *text = nullptr;
    return get(id, &text) && text ? text : "";
}

class GameTableAgreement : public NamedGameTest {};

TEST_F(GameTableAgreement, EveryGameIdAgreesEverywhere) {
    ASSERT_TRUE(Exists(kData + "/ZAV.txt")) << "no built data directory at " << kData;
    InitializeDB((kData + "/ZAV.txt").c_str());
    ASSERT_EQ(art::kGameListSize, static_cast<size_t>(kGameCount))
        << "tools/art/GameList.cpp needs an entry for every game, in id order";
    for (short id = 0; id < kGameCount; id++) {
        const GameTableEntry &entry = kGameTable[id];
        SCOPED_TRACE(std::string(entry.name) + ", game id " + std::to_string(id));
        EXPECT_EQ(entry.id, id);
        EXPECT_EQ(FindGameByName(entry.name), &entry);

        // The Game menu's item is the name the table makes the game by.
        EXPECT_EQ(Text(GetMenuString, static_cast<short>(303 + id)), entry.name) << "Game menu item " << 303 + id;

        // The class dealt: its header's game id gives its cheat question,
        // whose text is in the resource file.
        CGame &game = Deal(entry.name, 1);
        EXPECT_EQ(game.fCheatDialogID, kFirstCheatDialogID + id);
        EXPECT_EQ(game.fTraits.cheatText, entry.traits.cheatText);
        const std::string cheatText = Text(GetStringResource, entry.traits.cheatText);
        EXPECT_NE(cheatText, "") << "no string " << entry.traits.cheatText << ", the cheat question's text";
        // A question shared by several games speaks of none of them.
        for (const GameTableEntry &other : kGameTable)
            if (!std::strstr(entry.name, other.name)) {
                EXPECT_EQ(cheatText.find(other.name), std::string::npos)
                    << "the cheat question speaks of " << other.name;
            }

        // A default winnable-deal list, and the help screen, card back and
        // title drawn for the game.
        const std::string list = Text(GetStringResource, static_cast<short>(11000 + id));
        EXPECT_GT(std::atoi(list.c_str()), 0) << "winnable list: \"" << list << "\"";
        for (int picture : {9001 + id, 2001 + id, 12000 + id}) {
            const std::string file = Text(GetPixmapResource, static_cast<short>(picture));
            EXPECT_NE(file, "") << "picture " << picture;
            EXPECT_TRUE(Exists(kData + "/pixmaps/" + file)) << file;
        }

        // The card back, help screen and title are drawn from the game's own
        // entry, with a help text.
        const art::GameInfo &drawn = art::kGames[id];
        EXPECT_STREQ(drawn.name, entry.name);
        EXPECT_TRUE(drawn.rules && *drawn.rules) << "no help text";

        // The whole-program mouse test, which plays every game of the table,
        // knows how to meet this one.
        EXPECT_NE(MousePlayOf(entry.name), nullptr) << "no row in tests/games/GamesByMouse.h";

        // The search deals the same game, as the game of that id.
        gGameChoice = -1;
        std::unique_ptr<CGame> searched = DealForSearch(entry.name, 1, 0);
        ASSERT_NE(searched, nullptr);
        EXPECT_EQ(gGameChoice, id);
        EXPECT_EQ(TableText(*searched), TableText(game));
        EXPECT_TRUE(HasSearchSettings(entry.name)) << "no entry in kGameSettings in search/GameSearches.cpp";
    }
}

}  // namespace
