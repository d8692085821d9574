// The table's pixels at every window size: the program's quick ways (its own
// reader of our XPM files, scaling on the server, the hilite looks made when
// a card first needs them) show exactly what the general ways show (the
// toolkit's reader, scaling through the client, every look made at once).
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdint>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXImage.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ProgramInProcess.h"

namespace {

// The pixel values only: the server leaves the padding of 32-bit pixels as it likes.
uint64_t Hash(GdkDrawable *d) {
    gint w = 0, h = 0;
    gdk_drawable_get_size(d, &w, &h);
    GdkImage *image = gdk_drawable_get_image(d, 0, 0, w, h);
    if (!image)
        return 0;
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            hash = (hash ^ (gdk_image_get_pixel(image, x, y) & 0xFFFFFF)) * 1099511628211ull;
    g_object_unref(image);
    return hash;
}

struct Table {
    uint64_t offscreen, window, hilited[2];
};

// The dealt table at one size, then every face in each hilited look drawn
// over it in Offscreen 1.
Table DrawTable(short size) {
    WindowSize(nullptr, size);
    EXPECT_TRUE(Spin([] { return gDoUpdateDraw == 0; })) << "size " << size;
    Settle();
    Table t{};
    t.offscreen = Hash(gOffscreen1->image->pixmap);
    t.window = Hash(gTheWindow->drawable);
    for (short style : {0, 1}) {
        gDrawView = gOffscreen1;
        for (short suit = 1; suit <= 4; suit++) {
            for (short value = 1; value <= 13; value++) {
                WEXRect r(0, 0, gCardWidth, gCardHeight);
                r.Offset(static_cast<short>((value - 1) * gCardWidth / 2),
                         static_cast<short>((suit - 1) * gCardHeight / 2));
                gHiliteMode = style;
                DrawCard(value, suit, &r, 1);
            }
        }
        gHiliteMode = 2;
        t.hilited[style] = Hash(gOffscreen1->image->pixmap);
    }
    return t;
}

using TablePixels = ProgramTest;

// One test: the program's start-up runs once per process.
TEST_F(TablePixels, QuickAndGeneralPictureCodeDrawTheSameTableAtEverySize) {
    StartWithOneListedDeal();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    Settle();

    for (short size : {7, 6, 5, 4, 3, 2, 1}) {
        WEXUseGeneralPictureCode(true);
        Table general = DrawTable(size);
        WEXUseGeneralPictureCode(false);
        Table quick = DrawTable(size);
        EXPECT_EQ(quick.offscreen, general.offscreen) << "size " << size;
        EXPECT_EQ(quick.window, general.window) << "size " << size;
        EXPECT_EQ(quick.hilited[0], general.hilited[0]) << "size " << size;
        EXPECT_EQ(quick.hilited[1], general.hilited[1]) << "size " << size;
        EXPECT_NE(quick.hilited[0], quick.offscreen);
        EXPECT_NE(quick.hilited[0], quick.hilited[1]);
    }
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
