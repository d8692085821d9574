// Covered cards in the running program: a FreeCell column of aces and court
// cards shows each covered card's suit in the strip left in sight, at the
// 1024 x 768 size and at the smallest. With ZAV_SCREENSHOT_DIR set, the table
// at each size is also saved there as a PNG file (scripts/dialog-screenshots).
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/CFreeCell.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "shell/flow/GameFlow.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ProgramInProcess.h"

namespace {

// A window pixel as 0xRRGGBB, from one read of the whole table.
class WindowPixels {
public:
    WindowPixels() {
        shot_ = gdk_pixbuf_get_from_drawable(nullptr, gTheWindow->drawable, gdk_colormap_get_system(), 0, 0, 0, 0,
                                             gWindowWidth, gWindowHeight);
    }
    ~WindowPixels() {
        if (shot_)
            g_object_unref(shot_);
    }
    WindowPixels(const WindowPixels &) = delete;
    WindowPixels &operator=(const WindowPixels &) = delete;

    bool Read() const { return shot_ != nullptr; }
    guint32 At(int x, int y) const {
        const guchar *p =
            gdk_pixbuf_get_pixels(shot_) + y * gdk_pixbuf_get_rowstride(shot_) + x * gdk_pixbuf_get_n_channels(shot_);
        return static_cast<guint32>(p[0] << 16 | p[1] << 8 | p[2]);
    }
    void Save(const char *file) const {
        const char *folder = getenv("ZAV_SCREENSHOT_DIR");
        if (folder)
            gdk_pixbuf_save(shot_, (std::string(folder) + "/" + file).c_str(), "png", nullptr, nullptr);
    }

private:
    GdkPixbuf *shot_ = nullptr;
};

bool ClearlyApart(guint32 a, guint32 b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)) >= 96)
            return true;
    return false;
}

// The next full redraw of the table, as after an expose of the whole window.
void Redraw() {
    gDoUpdateDraw = 1;
    gdk_window_invalidate_rect(gTheWindow->drawingArea->window, nullptr, FALSE);
    EXPECT_TRUE(Spin([] { return gDoUpdateDraw == 0; }));
    Settle();
}

using CoveredCards = ProgramTest;

TEST_F(CoveredCards, AColumnOfAcesAndCourtCardsShowsEachCoveredSuit) {
    StartWithOneListedDeal();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    gWinnableGames[10] = {12345};
    gMovedACard = 0;
    ASSERT_EQ(DoNewGameStuff(10, 11000, 0, 0), 1);
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    ASSERT_STREQ(gGame->fGameName, "FreeCell");

    // Suits 1 to 4: spades, clubs, diamonds, hearts. Each pair of one rank
    // lies one above the other, so the spade (diamond) shows only its strip.
    const short ranks[] = {1, 1, 11, 11, 12, 12, 13, 13};
    const short black = CFreeCell::kFirstColumn, red = black + 1;
    for (short pile : {black, red}) {
        gGame->Pile(pile)->SetNumberOfCards(0);
        for (int i = 0; i < 8; i++)
            gGame->Pile(pile)->AddNewCard(ranks[i], static_cast<short>((pile == black ? 1 : 3) + i % 2), 1, 0);
    }

    struct Size {
        short number;
        const char *file;
    };
    for (const Size &size : {Size{5, "covered-column-1024x768.png"}, Size{1, "covered-column-smallest.png"}}) {
        SCOPED_TRACE(size.file);
        WindowSize(nullptr, size.number);
        ASSERT_TRUE(Spin([] { return gDoUpdateDraw == 0; }));
        Settle();
        Redraw();
        ASSERT_EQ(gWindowWidth, WindowSizeRow(size.number)->tableWidth);
        WindowPixels window;
        ASSERT_TRUE(window.Read());
        window.Save(size.file);

        for (short pile : {black, red}) {
            CPile *column = gGame->Pile(pile);
            for (short card = 1; card < 8; card += 2) {
                WEXRect upper, lower;
                column->GetCardRect(card, &upper);
                column->GetCardRect(static_cast<short>(card + 1), &lower);
                const int strip = lower.top - upper.top;
                ASSERT_GT(strip, 0);
                ASSERT_LT(strip, upper.Height()) << "the column is not covered";
                // Pixels clearly apart in the upper card's strip in sight and the
                // same rows of the card of the other suit below it.
                int apart = 0;
                for (int y = 0; y < strip; y++)
                    for (int x = 0; x < upper.Width(); x++)
                        if (ClearlyApart(window.At(upper.left + x, upper.top + y),
                                         window.At(lower.left + x, lower.top + y)))
                            apart++;
                EXPECT_GE(apart, 4) << "pile " << pile << ": rank " << ranks[card - 1]
                                    << " of two suits of one colour look alike in the top " << strip << " rows";
            }
        }
    }
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
