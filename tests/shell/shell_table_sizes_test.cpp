// Every change of the table size, by the preferences dialog's size menu,
// draws the whole table anew: after each step up and down among the sizes
// the window shows exactly a table drawn from scratch at the new size, with
// nothing left of the size before (the score box of a smaller table in its
// corner, say). With ZAV_SCREENSHOT_DIR set, the Montana table after the
// preferences dialog's 512 x 342, 640 x 400, 640 x 480 is saved there.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/dialogs/PrefsDialog.h"
#include "shell/flow/GameFlow.h"
#include "shell/questions/DialogParts.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ProgramInProcess.h"

namespace {

// The table's pixels as 0xRRGGBB, row by row.
std::vector<guint32> Pixels(GdkDrawable *from) {
    std::vector<guint32> pixels;
    GdkPixbuf *shot =
        gdk_pixbuf_get_from_drawable(nullptr, from, gdk_colormap_get_system(), 0, 0, 0, 0, gWindowWidth, gWindowHeight);
    if (!shot)
        return pixels;
    const guchar *row = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < gWindowHeight; y++, row += gdk_pixbuf_get_rowstride(shot))
        for (int x = 0; x < gWindowWidth; x++) {
            const guchar *p = row + x * gdk_pixbuf_get_n_channels(shot);
            pixels.push_back(static_cast<guint32>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    g_object_unref(shot);
    return pixels;
}

// Where two pictures of the table first differ, as "x,y", or "" when alike.
std::string FirstDifference(const std::vector<guint32> &a, const std::vector<guint32> &b) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i])
            return std::to_string(i % gWindowWidth) + "," + std::to_string(i / gWindowWidth);
    return "";
}

// The window after a size change shows the table at that size, drawn whole
// and drawn afresh.
void ExpectWholeTableAtSize(short size, const std::string &step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Spin([] { return gDoUpdateDraw == 0; })) << "the new table was never drawn";
    Settle();
    ASSERT_EQ(gWindowSize, size);
    const GtkAllocation &area = gTheWindow->drawingArea->allocation;
    EXPECT_EQ(area.width, gWindowWidth);
    EXPECT_EQ(area.height, gWindowHeight);
    const std::vector<guint32> shown = Pixels(gTheWindow->drawable);
    const std::vector<guint32> kept = Pixels(gOffscreen1->image->pixmap);
    // The same table drawn from scratch into fresh views.
    AllocateEverything();
    DrawEverything();
    gDrawingMode = kNoDrawingMode;
    const std::vector<guint32> fresh = Pixels(gOffscreen1->image->pixmap);
    EXPECT_EQ(FirstDifference(kept, fresh), "") << "Offscreen 1 against a table drawn afresh";
    EXPECT_EQ(FirstDifference(shown, fresh), "") << "the window against a table drawn afresh";
}

void Deal(short game) {
    gMovedACard = 0;
    gGameChoice = game;
    StartAGame(0, 0);
    ASSERT_TRUE(Spin([] { return gGameStarted == 1; }));
    Settle();
}

class TableSizes : public StartedProgramTest {};

// The steps a player reported, in the dialog itself: each size chosen in its menu,
// then OK.
TEST_F(TableSizes, MontanaAfterThePreferencesSizes512Then640x400Then640x480) {
    ResizeForSizeMenu(6);
    Deal(13);
    for (short size : {1, 2, 3}) {
        static short sChosen;
        sChosen = size;
        static int sStep;
        sStep = 0;
        const guint steps = g_timeout_add(
            20,
            [](gpointer) -> gboolean {
                GtkWidget *d = gOpenDialog;
                if (!d || !gtk_widget_get_mapped(d))
                    return TRUE;
                if (sStep++ == 0)
                    gtk_combo_box_set_active(GTK_COMBO_BOX(g_object_get_data(G_OBJECT(d), "sizes")), sChosen - 1);
                else if (gDoUpdateDraw == 0)
                    gtk_button_clicked(GTK_BUTTON(g_object_get_data(G_OBJECT(d), "ok")));
                return TRUE;
            },
            nullptr);
        DoPrefsDialog();
        g_source_remove(steps);
        ExpectWholeTableAtSize(size, "the dialog's " + std::string(WindowSizeRow(size)->label));
    }
    if (const char *folder = getenv("ZAV_SCREENSHOT_DIR")) {
        GdkPixbuf *shot =
            gdk_pixbuf_get_from_drawable(nullptr, gTheWindow->window->window, nullptr, 0, 0, 0, 0,
                                         gTheWindow->window->allocation.width, gTheWindow->window->allocation.height);
        gdk_pixbuf_save(shot, (std::string(folder) + "/montana-after-sizes.png").c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    }
}

// Every step up and down among the sizes, and a jump, in games whose score
// box moves with the size: Montana, Black Hole and FreeCell.
TEST_F(TableSizes, EveryStepUpAndDownDrawsTheWholeTable) {
    const short steps[] = {7, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 3};
    for (short game : {13, 2, 10}) {
        ResizeForSizeMenu(static_cast<unsigned>(steps[0] - 1));
        Deal(game);
        ASSERT_STREQ(gGame->fGameName, GameNameOfId(game));
        short from = gWindowSize;
        for (short size : steps) {
            ResizeForSizeMenu(static_cast<unsigned>(size - 1));
            ExpectWholeTableAtSize(
                size, std::string(gGame->fGameName) + ", size " + std::to_string(from) + " to " + std::to_string(size));
            from = size;
        }
    }
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
