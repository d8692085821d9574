// The whole program in this process on a virtual display: start-up with a
// fresh HOME and the built data, the first deal, presses through the
// window's handlers, every window size, quitting, and a second start.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/StartupMarks.h"
#include "platform/WEXApp.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/DrawingCommands.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "shell/players/Players.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Statistics.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/app/StartUp.h"
#include "shell/app/ZAVApp.h"
#include "shell/table/ZAVMenu.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ProgramInProcess.h"
#include "tests/support/shell/ProgramRun.h"
#include "tests/support/shell/TableInput.h"

namespace {

// A tableau or waste top card with a legal target: from, to; false when none.
bool FindMove(short *from, short *to, bool wantFoundation) {
    for (short f = 2; f <= 9; f++) {
        CPile *p = gGame->Pile(f);
        if (!p || p->GetNumberOfCards() == 0)
            continue;
        for (short t = 2; t <= gGame->fNumPiles; t++) {
            if (t == f || (t >= gGame->fFirstFoundation) != wantFoundation)
                continue;
            if (gGame->ValidMove(f, p->GetNumberOfCards(), t, gGame->Pile(t)->GetNumberOfCards())) {
                *from = f;
                *to = t;
                return true;
            }
        }
    }
    return false;
}

// Turns the deck until FindMove finds one.
bool TurnUntilMove(short *from, short *to, bool wantFoundation) {
    for (int turn = 0; turn < 30; turn++) {
        if (FindMove(from, to, wantFoundation))
            return true;
        TryFlipDeck();
    }
    return false;
}

void PlayByMouse() {
    SetFrameClock(TestClock);
    gAutoPlayUpOn = 0;
    short from = 0, to = 0;

    // A slow drag onto a legal pile drops the card there, recorded for undo.
    ASSERT_TRUE(TurnUntilMove(&from, &to, false));
    short fromCount = gGame->Pile(from)->GetNumberOfCards(), toCount = gGame->Pile(to)->GetNumberOfCards();
    short undos = gUndoManager.fCount;
    Drag(from, Middle(TopCardRect(to)), 10, 15, true);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), toCount + 1);
    EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), fromCount - 1);
    EXPECT_GT(gUndoManager.fCount, undos);
    ExpectWindowShowsTable(TopCardRect(to));

    // Dropped where nothing takes it, the card flies back.
    short back = 9;
    if (gGame->Pile(back)->GetNumberOfCards() == 0)
        TryFlipDeck();
    short before = gGame->Pile(back)->GetNumberOfCards();
    undos = gUndoManager.fCount;
    WEXPoint nowhere;
    nowhere.Set(static_cast<short>(gWindowWidth - 40), static_cast<short>(gWindowHeight - 40));
    Drag(back, nowhere, 10, 15, true);
    EXPECT_EQ(gGame->Pile(back)->GetNumberOfCards(), before);
    EXPECT_EQ(gUndoManager.fCount, undos);
    ExpectWindowShowsTable(TopCardRect(back));

    // A quick press and release in place sends the card where it can go.
    short target = 0;
    ASSERT_TRUE(TurnUntilMove(&from, &target, true));
    {
        short on = gGame->Pile(target)->GetNumberOfCards();
        WEXPoint here = Middle(TopCardRect(from));
        Press(here.h, here.v);
        gNow += 100;
        Release(here.h, here.v);
        EXPECT_EQ(gGame->Pile(target)->GetNumberOfCards(), on + 1);
    }

    // A fast throw towards a legal pile lands there without reaching it.
    ASSERT_TRUE(TurnUntilMove(&from, &to, false));
    {
        short on = gGame->Pile(to)->GetNumberOfCards();
        WEXPoint a = Middle(TopCardRect(from)), b = Middle(TopCardRect(to));
        WEXPoint toward;
        toward.Set(static_cast<short>(a.h + (b.h - a.h) / 4), static_cast<short>(a.v + (b.v - a.v) / 4));
        Drag(from, toward, 4, 1, false);
        EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), on + 1) << "thrown from " << from << " to " << to;
    }
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    SetFrameClock(nullptr);
}

// What the statistics window showed, each time it opened.
struct StatsShown {
    std::string title, winLoss, winnableWins;
    short status;
};
std::vector<StatsShown> gStatsShown;

std::string LabelOf(GtkWidget *window, const char *key) {
    auto *label = static_cast<GtkWidget *>(g_object_get_data(G_OBJECT(window), key));
    return label ? gtk_label_get_text(GTK_LABEL(label)) : "(none)";
}

bool RecordStatistics(GtkWidget *window) {
    gStatsShown.push_back({gtk_window_get_title(GTK_WINDOW(window)), LabelOf(window, "wonlostdata"),
                           LabelOf(window, "awwinsdata"), gGameStatus});
    return false;  // closes it at once
}

// Every card to its foundation; the idle check then finds the deal won.
void WinByHand() {
    for (short p = 1; p <= 13; p++) {
        CPile *pile = gGame->Pile(p);
        while (pile->GetNumberOfCards() > 0) {
            short v, s;
            pile->RemoveTopCard(&v, &s, 0, 0);
        }
    }
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 1; value <= 13; value++)
            gGame->Pile(static_cast<short>(9 + suit))->AddNewCard(value, suit, 1, 0);
}

// The current player's stored deal and the size of its undo history.
std::pair<std::vector<unsigned char>, long> StoredDeal() {
    WEXKeyFile file;
    std::vector<unsigned char> save;
    long undo = -1;
    if (file.Open(PrefsFilePath().c_str(), 2, 0, 0) != 0)
        return {save, undo};
    short id = 0;
    long size = 0;
    file.GetID(KeyFileType("plyr"), 0, &id);
    std::vector<unsigned char> record(CPlayer::kRecordSize);
    file.Read(KeyFileType("plyr"), id, record.data());
    auto player = std::make_unique<CPlayer>();
    player->Get(WEXCodec(static_cast<const void *>(record.data()), record.size()));
    if (file.GetSize(KeyFileType("save"), player->fSaveKey, &size) == 0) {
        save.resize(static_cast<size_t>(size));
        file.Read(KeyFileType("save"), player->fSaveKey, save.data());
    }
    file.GetSize(KeyFileType("undm"), player->fUndoKey, &undo);
    file.Close();
    return {save, undo};
}

void Activate(long item) { gtk_menu_item_activate(GTK_MENU_ITEM(gZAVMenu.FindItem(item)->widget)); }

void Key(guint keyval) {
    GdkEventKey e{};
    e.keyval = keyval;
    e.hardware_keycode = static_cast<guint16>(keyval & 0xFF);
    e.type = GDK_KEY_PRESS;
    KeyPress(gTheWindow->window, &e, nullptr);
    e.type = GDK_KEY_RELEASE;
    KeyRelease(gTheWindow->window, &e, nullptr);
}

short gAskedCheat = 0;
short AnswerYes(short question) {
    gAskedCheat = question;
    return 1;
}

short Foundations() {
    short n = 0;
    for (short f = gGame->fFirstFoundation; f < gGame->fFirstFoundation + gGame->fNumFoundations; f++)
        n += gGame->Pile(f)->GetNumberOfCards();
    return n;
}

// A Klondike deal played through the menu items and keys only.
void PlayByMenusAndKeys() {
    gAskIfTheyWantToGiveUp = 0;
    // Giving up shows the statistics window: closed at once, not waited on.
    gStatisticsWindowShown = [](GtkWidget *) { return false; };
    gAutoPlayUpOn = 0;
    Activate(0);  // File, New Game
    ASSERT_EQ(gGameStarted, 1);
    EXPECT_EQ(gUndoManager.fCount, 0);
    EXPECT_FALSE(GTK_WIDGET_SENSITIVE(gZAVMenu.FindItem(100)->widget));
    short deck = gGame->Pile(1)->GetNumberOfCards();

    Key(' ');  // turns the deck
    EXPECT_EQ(gGame->Pile(1)->GetNumberOfCards(), deck - 3);
    EXPECT_TRUE(GTK_WIDGET_SENSITIVE(gZAVMenu.FindItem(100)->widget));
    Activate(100);  // Edit, Undo
    EXPECT_EQ(gGame->Pile(1)->GetNumberOfCards(), deck);
    Activate(101);  // Edit, Redo
    EXPECT_EQ(gGame->Pile(1)->GetNumberOfCards(), deck - 3);
    Key(0xFF08);  // Backspace undoes too
    EXPECT_EQ(gGame->Pile(1)->GetNumberOfCards(), deck);

    // The playable-cards hint lists every top card that has a move.
    if (gShowPlayableCards)
        Activate(203);  // from off
    ASSERT_EQ(gShowPlayableCards, 0);
    Activate(203);
    EXPECT_EQ(gShowPlayableCards, 1);
    gApp.Idle();
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), CCardList::kAllMoves);
    EXPECT_EQ(gTheCardList.fCount, gGame->CountValidMoves());
    Activate(203);
    gApp.Idle();
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 0);

    // Autoplay sends what the foundations take; nothing is left for them after.
    for (int turn = 0; turn < 8; turn++)
        Key(' ');
    short before = Foundations();
    Activate(201);  // Options, Autoplay (entered under its label)
    EXPECT_GE(Foundations(), before);
    for (short i = 2; i < gGame->fFirstFoundation; i++) {
        CPile *p = gGame->Pile(i);
        if (p->GetNumberOfCards() == 0)
            continue;
        for (short f = gGame->fFirstFoundation; f < gGame->fFirstFoundation + gGame->fNumFoundations; f++)
            EXPECT_FALSE(gGame->ValidMove(i, p->GetNumberOfCards(), f, gGame->Pile(f)->GetNumberOfCards()));
    }

    // Cheat asks Klondike's question; yes makes the next click a cheat.
    gQuestionAnswerer = AnswerYes;
    Activate(202);
    gQuestionAnswerer = nullptr;
    EXPECT_EQ(gAskedCheat, 11100 + kKlondikeId);
    EXPECT_EQ(gCheatMode, 1);
    gCheatMode = 0;
    Settle();
    ExpectWindowShowsTable(TopCardRect(8));
}

// The start-up that main, the start-up benchmark and these tests share: songs
// go to the built-in synthesiser, never to a soundfont of the system, and each
// phase the benchmark measures is marked, in order.
void ExpectStartedAsMainStarts() {
    EXPECT_STREQ(getenv("SDL_FORCE_SOUNDFONTS"), "1");
    EXPECT_EQ(getenv("SDL_SOUNDFONTS"), nullptr);
    const char *config = getenv("TIMIDITY_CFG");
    EXPECT_EQ(std::string(config ? config : ""), std::string(vantu_getdatapath()) + "/timidity/timidity.cfg");
    std::vector<std::string> phases;
    for (int i = 0; i < StartupMarkCount(); i++)
        phases.push_back(StartupMarks()[i].phase);
    EXPECT_EQ(phases, (std::vector<std::string>{"toolkit", "resources", "display", "window", "pictures", "first expose",
                                                "first deal"}));
}

using Program = ProgramTest;

// One test: the program's start-up runs once per process.
TEST_F(Program, StartsDealsPlaysResizesQuitsAndStartsAgain) {
    StartWithOneListedDeal();
    guint idle = g_timeout_add(50, GtkIdle, nullptr);

    // The first expose deals Klondike and connects the input handlers.
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    EXPECT_TRUE(gtk_widget_get_mapped(gTheWindow->window));
    EXPECT_STREQ(gGame->fGameName, "Klondike");
    EXPECT_NE(std::string(gtk_window_get_title(GTK_WINDOW(gTheWindow->window))).find("1st winnable game of Klondike"),
              std::string::npos);
    EXPECT_EQ(gWindowSize, 7);  // the largest that the 1600 x 1200 screen holds
    Settle();
    ExpectWindowShowsTable(TopCardRect(1));
    ExpectWindowShowsTable(TopCardRect(8));
    ExpectStartedAsMainStarts();

    // A press on the deck turns three cards, recorded for undo.
    short deck = gGame->Pile(1)->GetNumberOfCards();
    WEXRect r = TopCardRect(1);
    Press(r.left + 5, r.top + 5);
    Release(r.left + 5, r.top + 5);
    EXPECT_EQ(gGame->Pile(1)->GetNumberOfCards(), deck - 3);
    EXPECT_GT(gUndoManager.fCount, 0);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    ExpectWindowShowsTable(TopCardRect(9));

    PlayByMouse();
    PlayByMenusAndKeys();

    // Every size lays the table out again and leaves no command pending.
    for (short size : {1, 2, 3, 4, 5, 6, 7}) {
        WindowSize(nullptr, size);
        ASSERT_TRUE(Spin([] { return gDoUpdateDraw == 0; })) << "size " << size;
        Settle();
        EXPECT_EQ(gWindowSize, size);
        EXPECT_EQ(gDrawingMode, kNoDrawingMode);
        EXPECT_EQ(gOffscreen1->bounds.Width(), WindowSizeRow(size)->tableWidth);
        WEXRect card = TopCardRect(8);
        EXPECT_EQ(card.Width(), gCardWidth) << "size " << size;
        ExpectWindowShowsTable(card);
        ExpectWindowShowsTable(TopCardRect(1));
    }

    // The statistics window opens from the score box, during play.
    gStatisticsWindowShown = RecordStatistics;
    if (gScoreRect.IsEmpty())
        gScoreRect.Set(8, 8, 80, 40);  // where the box is drawn
    WEXPoint score = Middle(gScoreRect);
    Press(score.h, score.v);
    Release(score.h, score.v);
    ASSERT_EQ(gStatsShown.size(), 1u);
    EXPECT_EQ(gStatsShown[0].title, "Ann's statistics for Klondike");
    EXPECT_EQ(gStatsShown[0].status, 24002);
    EXPECT_EQ(gStatsShown[0].winnableWins, "0 (0%)");

    // A won deal is counted and shown, and the next deal follows.
    WinByHand();
    Settle();
    ASSERT_TRUE(Spin([] { return gStatsShown.size() == 2; }));
    // The listed deal that New Game gave up counts as played.
    EXPECT_EQ(gStatsShown[1].winnableWins, "1 (50%)");
    EXPECT_EQ(gStatsShown[1].status, 24003) << "a listed deal keeps no streak or fastest time";
    EXPECT_EQ(gPlayer->fAWWins[12], 1);
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1 && gGameWon == 0; }));

    // Play part of the new deal, then a second player comes and goes.
    TryFlipDeck();
    const std::string annTable = [] {
        std::string t;
        for (short p = 1; p <= gGame->fNumPiles; p++)
            t += std::to_string(gGame->Pile(p)->GetNumberOfCards()) + ",";
        return t;
    }();
    const short annUndos = gUndoManager.fCount;
    AddOnePlayer("Bob", 0);
    StartAGame(0, 0);
    EXPECT_STREQ(gPlayer->fName, "Bob");
    EXPECT_EQ(gUndoManager.fCount, 0);
    ChangeCurrentPlayer("Ann", 1);
    EXPECT_STREQ(gPlayer->fName, "Ann");
    EXPECT_EQ(gUndoManager.fCount, annUndos) << "Ann's history comes back";
    std::string table;
    for (short p = 1; p <= gGame->fNumPiles; p++)
        table += std::to_string(gGame->Pile(p)->GetNumberOfCards()) + ",";
    EXPECT_EQ(table, annTable) << "and her deal";
    ChangeCurrentPlayer("Bob", 1);
    gQuestionAnswerer = AnswerYes;  // "Do you really want to delete the player Bob?"
    DeleteCurrentPlayer();
    gQuestionAnswerer = nullptr;
    EXPECT_EQ(gNumPlayers, 1);
    EXPECT_STREQ(gPlayer->fName, "Ann");
    gStatisticsWindowShown = nullptr;

    // Closing the window ends the main loop; shutdown as main does it.
    CloseTableAndRunToEnd();
    g_source_remove(idle);
    EXPECT_EQ(gOffscreen1, nullptr);
    CleanupZAV();
    CloseDB();

    const auto deal = StoredDeal();
    ASSERT_EQ(deal.first.size(), 5960u);
    EXPECT_GT(deal.second, 20) << "the history was saved";

    // A second start finds the per-user folders as the first left them, and
    // resumes the same deal with its history.
    std::string pref = vantu_getprefpath();
    // It runs until its own table window shows Ann's deal (the first start's
    // stays in this process), and is sent the quit signal.
    StartedProgram second = StartProgram(ZAV_PROGRAM, {});
    const bool shown = WaitUntil([&] { return TopWindowShown("Ann's ", second.pid) || !StillRunning(&second); });
    const bool running = StillRunning(&second);
    kill(second.pid, SIGTERM);
    ProgramRun again = FinishProgram(&second, kProgramWaitSeconds);
    const auto resumed = StoredDeal();
    EXPECT_EQ(resumed.first, deal.first) << "the same cards";
    EXPECT_EQ(resumed.second, deal.second);
    EXPECT_TRUE(shown && running) << "no table window in " << kProgramWaitSeconds << " s\n" << again.err;
    EXPECT_EQ(again.status, 0) << "the quit signal ends it cleanly\n" << again.err;
    EXPECT_EQ(again.out.find("Creating ZAV preferences directory"), std::string::npos);
    EXPECT_EQ(again.err.find("CRITICAL"), std::string::npos) << again.err;
    for (const char *folder : {"/Backgrounds", "/Music"}) {
        struct stat info;
        ASSERT_EQ(stat((pref + folder).c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
    }
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
