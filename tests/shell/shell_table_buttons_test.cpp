// The table's picture buttons as the player sees them at every window size:
// each label keeps clear of its button's outline, pressed or not.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <ostream>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "rendering/CMyButton.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ProgramInProcess.h"

namespace {

// The distance of a label's ink from each edge of its button's picture.
struct Margins {
    int left = 1000, top = 1000, right = 1000, bottom = 1000;
    int Least() const { return std::min({left, top, right, bottom}); }
};
std::ostream &operator<<(std::ostream &out, const Margins &m) {
    return out << "left " << m.left << ", top " << m.top << ", right " << m.right << ", bottom " << m.bottom;
}

// Read from Offscreen 1, whose changes the window shows at once. The ink is
// the dark pixels inside the outline; the outline's rounded corners (5
// pixels) hold no label and are left out.
Margins InkMargins(const WEXRect &r) {
    const int w = r.Width(), h = r.Height();
    GdkImage *image = gdk_drawable_get_image(gOffscreen1->image->pixmap, r.left, r.top, w, h);
    Margins m;
    if (!image)
        return m;
    for (int y = 1; y < h - 1; y++) {
        for (int x = 1; x < w - 1; x++) {
            if ((x < 5 || x >= w - 5) && (y < 5 || y >= h - 5))
                continue;
            const guint32 p = gdk_image_get_pixel(image, x, y);
            if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3 >= 128)
                continue;
            m = {std::min(m.left, x), std::min(m.top, y), std::min(m.right, w - 1 - x), std::min(m.bottom, h - 1 - y)};
        }
    }
    g_object_unref(image);
    return m;
}

// The button shown alone in its place: its label's margins, normal and pressed.
void MeasureButton(CMyButton &button, Margins *normal, Margins *pressed) {
    button.Show();
    *normal = InkMargins(button.fRect);
    button.TrackButtonPress();
    *pressed = InkMargins(button.fRect);
    WEXPoint away;
    away.Set(1, 1);
    button.DoMouseMoved(away);  // let go outside: no command
    button.DoMouseUp();
    button.Hide();
}

using TableButtons = ProgramTest;

// One test: the program's start-up runs once per process.
TEST_F(TableButtons, EveryLabelKeepsClearOfItsButtonsEdgesAtEverySize) {
    StartWithOneListedDeal();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    Settle();
    ZAVWindow *window = gTheWindow;
    for (short size : {7, 6, 5, 4, 3, 2, 1}) {
        WindowSize(nullptr, size);
        ASSERT_TRUE(Spin([] { return gDoUpdateDraw == 0; })) << "size " << size;
        Settle();
        window->HideButtons();
        const struct {
            const char *name;
            CMyButton &button;
        } buttons[] = {
            {"new game", window->fNewGameButton}, {"give up", window->fGiveUpButton}, {"help", window->fHelpButton}};
        for (const auto &b : buttons) {
            SCOPED_TRACE(testing::Message() << b.name << " at size " << size);
            Margins normal, pressed;
            MeasureButton(b.button, &normal, &pressed);
            ASSERT_LT(normal.left, b.button.fRect.Width()) << "the label is drawn";
            // Three clear pixels inside the outline; the pressed label moves one
            // pixel right and down.
            EXPECT_GE(normal.Least(), 4) << normal;
            EXPECT_GE(pressed.Least(), 3) << pressed;
        }
        window->UpdateButtons();
    }
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
