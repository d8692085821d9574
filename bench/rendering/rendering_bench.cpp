// Start-up cost of the table drawing (every offscreen view allocated and
// drawn at the largest window size) and one card drawn into Offscreen 1 and
// copied to the window. Runs under X; ZAV_DATA picks the data directory
// (the built one gives real figures), else the test fixtures are used.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "bench/BenchData.h"
#include "bench/BenchWindow.h"
#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

namespace {

struct Stage {
    WEXWindow window;
    WEXView onWindow;  // draws on the drawing area, as the table window does
};

Stage *TheStage() {
    static Stage *stage = nullptr;
    static bool tried = false;
    if (tried)
        return stage;
    tried = true;
    if (!StartBenchData("rendering_bench"))
        return nullptr;
    stage = new Stage;
    OpenBenchWindow(&stage->window, &stage->onWindow);
    return stage;
}

void AtLargestSize() {
    gWindowSize = 7;
    FixWindowSize();
    SetUpCardMask();
}

// The stage with every view allocated and drawn at the largest size; null,
// and the run skipped, without a display.
Stage *TableDrawnAtLargestSize(benchmark::State &state) {
    Stage *stage = TheStage();
    if (!stage) {
        state.SkipWithError("no X display");
        return nullptr;
    }
    AtLargestSize();
    AllocateEverything();
    UpdateOffscreenViews();
    return stage;
}

// Allocation and the first drawing of every view, as at start-up.
void BM_AllocateAndDrawEverythingAtSize7(benchmark::State &state) {
    if (!TheStage()) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        AtLargestSize();
        if (AllocateEverything() != 0) {
            state.SkipWithError("allocation failed");
            break;
        }
        UpdateOffscreenViews();
        gdk_flush();
    }
    DisposeAllTheOffscreenStuff();
}
BENCHMARK(BM_AllocateAndDrawEverythingAtSize7)->Unit(benchmark::kMillisecond);

// The card faces alone: the normal look drawn and its 52 cells framed (the
// hilite looks are made when a card first needs one).
void BM_DrawFacesAtSize7(benchmark::State &state) {
    if (!TableDrawnAtLargestSize(state))
        return;
    for (auto _ : state) {
        gCardsOffView->fLastPicture = -1;
        gCardsOffView->Draw();
        gdk_flush();
    }
    DisposeAllTheOffscreenStuff();
}
BENCHMARK(BM_DrawFacesAtSize7)->Unit(benchmark::kMillisecond);

// One face-up card into Offscreen 1 through the card mask, then the copy of
// its rectangle to the window.
void BM_DrawCardAndCopyToWindow(benchmark::State &state) {
    Stage *stage = TableDrawnAtLargestSize(state);
    if (!stage)
        return;
    gHiliteMode = 2;
    WEXRect r(200, 200, static_cast<short>(200 + gCardWidth), static_cast<short>(200 + gCardHeight));
    short value = 1;
    for (auto _ : state) {
        gDrawView = gOffscreen1;
        DrawCard(value, 3, &r, 1);
        stage->onWindow.Draw(gOffscreen1->image, 1, &r, &r);
        gdk_flush();
        value = static_cast<short>(value % 13 + 1);
    }
    DisposeAllTheOffscreenStuff();
}
BENCHMARK(BM_DrawCardAndCopyToWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
