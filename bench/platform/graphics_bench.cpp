// The drawing the table leans on, on a real (virtual) display: the full-table
// copy to the window, scaling the card-face sheet, a masked card copy, and
// reading the largest face sheet of the built data. The second argument of
// the scaling and reading runs is 1 for the general picture code (scaling
// through the client, the toolkit's XPM reader), 0 for the quick one.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "bench/BenchWindow.h"
#include "platform/View.h"
#include "platform/WEXImage.h"
#include "platform/WEXPrivates.h"
#include "platform/XpmReader.h"

namespace {

// Table and card sizes of the seven window sizes.
const int kTable[7][2] = {{508, 302}, {636, 340}, {636, 400}, {800, 500}, {1000, 625}, {1210, 740}, {1460, 850}};
const int kCard[7][2] = {{38, 53}, {48, 68}, {48, 68}, {56, 80}, {72, 100}, {90, 125}, {108, 150}};

struct Stage {
    WEXWindow window;
    WEXView onWindow;  // draws on the drawing area, as the table window does
    WEXImage table;    // a full-table offscreen at the largest size
    WEXOffView tableView;
    WEXImage sheet;  // 13 x 4 card faces at the largest card size
    WEXImage card;   // one card with rounded corners in its mask
};

Stage *TheStage() {
    static Stage *stage = nullptr;
    static bool tried = false;
    if (tried)
        return stage;
    tried = true;
    int argc = 0;
    if (!gtk_init_check(&argc, nullptr))
        return nullptr;
    stage = new Stage;
    OpenBenchWindow(&stage->window, &stage->onWindow);

    stage->table.Init(nullptr, 1460, 850, 0);
    stage->table.AllocateBits();
    stage->tableView.SetImage(&stage->table);
    WEXColor green;
    green.Set(0, 30000, 0);
    stage->tableView.SetForeColor(&green);
    WEXRect all(0, 0, 1460, 850);
    stage->tableView.Paint(&all);

    stage->sheet.Init(nullptr, 13 * 108, 4 * 150, 0);
    stage->sheet.AllocateBits();
    WEXOffView sheetView;
    sheetView.SetImage(&stage->sheet);
    WEXColor white;
    white.Set(65535, 65535, 65535);
    sheetView.SetForeColor(&white);
    WEXRect face(0, 0, 13 * 108, 4 * 150);
    sheetView.Paint(&face);

    stage->card.Init(nullptr, 108, 150, 0);
    stage->card.AllocateBits();
    WEXOffView cardView;
    cardView.SetImage(&stage->card);
    WEXRect whole(0, 0, 108, 150);
    cardView.SetForeColor(&white);
    cardView.Paint(&whole);
    WEXRegion rounded;
    WEXRound r;
    r.rect = whole;
    r.SetRound(12, 12);
    rounded.Set(&r);
    stage->card.mask = static_cast<GdkBitmap *>(g_object_ref(rounded.mask));
    return stage;
}

// The stage, or null with the run skipped when there is no display.
Stage *StageOrSkip(benchmark::State &state) {
    Stage *s = TheStage();
    if (!s)
        state.SkipWithError("needs an X display");
    return s;
}

void Sync() { gdk_display_sync(gdk_display_get_default()); }

void BM_FullTableCopyToWindow(benchmark::State &state) {
    Stage *s = StageOrSkip(state);
    if (!s)
        return;
    WEXRect all(0, 0, 1460, 850);
    for (auto _ : state) {
        s->onWindow.Draw(&s->table, 3, &all, &all);
        Sync();
    }
}
BENCHMARK(BM_FullTableCopyToWindow)->Unit(benchmark::kMillisecond);

// Arguments: window size 1 to 7, the sheet scaled to that size's cards; general code.
void BM_StretchCardSheet(benchmark::State &state) {
    Stage *s = StageOrSkip(state);
    if (!s)
        return;
    const int size = static_cast<int>(state.range(0));
    const int w = 13 * kCard[size - 1][0], h = 4 * kCard[size - 1][1];
    WEXUseGeneralPictureCode(state.range(1) != 0);
    for (auto _ : state) {
        StretchBlit(s->table.pixmap, s->table.gc, s->sheet.pixmap, 0, 0, 13 * 108, 4 * 150, 0, 0, w, h);
        Sync();
    }
    WEXUseGeneralPictureCode(false);
    state.SetLabel(std::to_string(kTable[size - 1][0]) + " x " + std::to_string(kTable[size - 1][1]));
}
BENCHMARK(BM_StretchCardSheet)->ArgsProduct({{1, 4, 6, 7}, {0, 1}})->Unit(benchmark::kMillisecond);

// The largest standard face sheet of the built data, next to this program.
std::string FaceSheetPath() {
    char exe[PATH_MAX] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0)
        return "";
    std::string dir(exe);
    return dir.substr(0, dir.rfind('/')) + "/../bin/pixmaps/faces/standard-108.xpm";
}

// Argument: general code.
void BM_ReadFaceSheet(benchmark::State &state) {
    Stage *s = StageOrSkip(state);
    if (!s)
        return;
    const std::string path = FaceSheetPath();
    WEXUseGeneralPictureCode(state.range(0) != 0);
    for (auto _ : state) {
        GdkPixmap *sheet = ReadXpmPixmap(WEXBitmapWindow(), WEXColormap(), nullptr, path.c_str());
        if (!sheet) {
            state.SkipWithError("no face sheet: build zav_data");
            break;
        }
        Sync();
        g_object_unref(sheet);
    }
    WEXUseGeneralPictureCode(false);
}
BENCHMARK(BM_ReadFaceSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MaskedCardCopy(benchmark::State &state) {
    Stage *s = StageOrSkip(state);
    if (!s)
        return;
    WEXRect src(0, 0, 108, 150), dst(300, 200, 408, 350);
    for (auto _ : state) {
        s->tableView.Draw(&s->card, 3, &src, &dst);
        Sync();
    }
}
BENCHMARK(BM_MaskedCardCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
