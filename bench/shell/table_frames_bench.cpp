// One card-flight frame and one drag frame on a dealt Klondike at the
// largest window size (1460 x 850): CPU time per frame, which must stay well
// under a 60 Hz display's 16 ms. Runs under X; ZAV_DATA picks the data
// directory (the built one gives real figures), else the test fixtures are used.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "bench/BenchData.h"
#include "bench/BenchWindow.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "games/BeginDeal.h"
#include "games/CKlondike.h"
#include "platform/WEXApp.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/FlyingCards.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"
#include "shell/app/ShellServices.h"
#include "shell/table/ZAVWindow.h"

namespace {

unsigned gNow = 0;
unsigned StepClock() { return gNow += 1; }  // one frame per millisecond reading

// The dealt table on a shown window; null without a display.
CKlondike *Table() {
    static CKlondike *game = nullptr;
    static bool tried = false;
    if (tried)
        return game;
    tried = true;
    InstallShellServices();
    if (!StartBenchData("table_frames_bench"))
        return nullptr;

    ZAVWindow *window = new ZAVWindow;
    gTheWindow = window;
    OpenBenchWindow(window, window);
    WEXRegion::SetWindow(window->window);
    gWindowSize = 7;
    SetSizeGlobals();
    gCardCurve = 8;
    SetUpCardMask();
    if (AllocateEverything() != 0 || UpdateOffscreenViews() != 0)
        return nullptr;
    SetFrameClock(StepClock);
    game = new CKlondike;
    SetRandSeed(7);
    BeginDeal(*game, 0, 0, false);
    return game;
}

// A deck-turn flight across the table, 99 frames; the time per frame.
void BM_FlightFrame(benchmark::State &state) {
    CKlondike *game = Table();
    if (!game) {
        state.SkipWithError("no X display");
        return;
    }
    gFlyingCardsOn = 1;
    WEXRect from, to;
    game->Pile(1)->GetCardRect(1, &from);
    game->Pile(8)->GetCardRect(1, &to);
    WEXPoint velocity;
    velocity.Set(0, 0);
    long frames = 0;
    for (auto _ : state) {
        FlyOneCard(1, 1, &from, &to, velocity, kMoveFromDeck);
        frames += FlightDuration(kMoveFromDeck) + 1;
    }
    gdk_flush();
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMillisecond);

// One motion of a dragged card over the table.
void BM_DragFrame(benchmark::State &state) {
    CKlondike *game = Table();
    if (!game) {
        state.SkipWithError("no X display");
        return;
    }
    const short pile = 8, card = game->Pile(pile)->GetNumberOfCards();
    WEXRect r;
    game->Pile(pile)->GetCardRect(card, &r);
    gWEXMouseX = static_cast<short>(r.left + 10);
    gWEXMouseY = static_cast<short>(r.top + 10);
    game->TrackCardDrag(pile, card);
    short step = 3;
    for (auto _ : state) {
        gWEXMouseX = static_cast<short>(gWEXMouseX + step);
        if (gWEXMouseX > 1300 || gWEXMouseX < 700)
            step = static_cast<short>(-step);
        game->MouseMovedColorDragGraphics();
    }
    gdk_flush();
    game->FinishColorDragGraphics();
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
