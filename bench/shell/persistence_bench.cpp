// What the program writes to the preferences file: at the end of each deal
// (the player record, and a won deal's winnable list) and the full save at
// exit (the preferences record, every game's list, the player with the saved
// game and its undo history; every tenth save packs the file). Ten players,
// full winnable lists and a deal with a long history make the file as large
// as a long-used one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "bench/BenchHome.h"
#include "platform/WEXCodec.h"
#include "shell/app/ShellServices.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "rendering/WindowSizes.h"

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    StartInFreshHome("zav-persist-bench");
    InstallShellServices();  // a player change deals through them
    GetPreferences();
    gWindowSize = 3;
    SetSizeGlobals();
    for (int i = 0; i < kMaxPlayers; i++)
        AddOnePlayer(("Player " + std::to_string(i)).c_str(), 0);
    ChangeCurrentPlayer("Player 0", 1);
    for (WinnableList &list : gWinnableGames)
        list.assign(kMaxWinnableSeeds, 0x12345678);
    gAutoPlayUpOn = 0;
    gFlyingCardsOn = 0;
    for (int turn = 0; turn < 200; turn++)
        gGame->FlipDeck(0);
    SavePrefsData();
    std::printf("undo records %d, players %d\n", gUndoManager.fCount, gNumPlayers);
}

void BM_PlayerRecordAtDealEnd(benchmark::State &state) {
    SetUpOnce();
    for (auto _ : state) {
        gPlayer->fDealsEnded[12]++;
        gPlayer->SaveStatsToPrefs();
    }
}
BENCHMARK(BM_PlayerRecordAtDealEnd)->Unit(benchmark::kMicrosecond);

void BM_WonDealAtDealEnd(benchmark::State &state) {
    SetUpOnce();
    const WinnableList &list = gWinnableGames[12];
    std::vector<unsigned char> bytes(WinsRecordSize(list));
    for (auto _ : state) {
        gPlayer->fDealsEnded[12]++;
        gPlayer->SaveStatsToPrefs();
        WEXCodec c(bytes.data(), bytes.size());
        PutWins(c, list);
        gDatabaseFile.Write(KeyFileType("Wins"), 12, static_cast<long>(bytes.size()), bytes.data());
    }
}
BENCHMARK(BM_WonDealAtDealEnd)->Unit(benchmark::kMicrosecond);

void BM_FullSaveAtExit(benchmark::State &state) {
    SetUpOnce();
    for (auto _ : state)
        SavePrefsData();  // one in ten also packs the file
}
BENCHMARK(BM_FullSaveAtExit)->Unit(benchmark::kMicrosecond);

}  // namespace
