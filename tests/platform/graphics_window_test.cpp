// The top-level window, the menu base, the cursors and the screen, on a
// real (virtual) display.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstring>

#include "platform/View.h"
#include "platform/WEXApp.h"
#include "platform/WEXCursor.h"
#include "platform/WEXMenu.h"

namespace {

bool gHaveDisplay = false;

// Flushes queued requests to the X server, then runs 50 rounds of draining every pending GTK event
// and sleeping 2 ms, so at least about 100 ms pass for map, move and expose replies to arrive
// before a test reads window state.
void Settle() {
    gdk_flush();
    for (int i = 0; i < 50; i++) {
        while (gtk_events_pending())
            gtk_main_iteration();
        g_usleep(2000);
    }
}

// A table-like window: the drawing area's GDK window is its drawable, and
// DoDraw paints a red square there.
class Table : public WEXWindow {
public:
    // Init(0) comes first because it creates the top-level window that the box is added to. The
    // drawing area has no GDK window until it is realized, so the drawable and its GC are taken
    // only after gtk_widget_realize; Size(60, 40) is the size request that InitMakesTheMainWindow
    // checks.
    void Build() {
        Init(0);
        box = gtk_vbox_new(FALSE, 0);
        gtk_container_add(GTK_CONTAINER(window), box);
        eventBox = gtk_event_box_new();
        gtk_box_pack_end(GTK_BOX(box), eventBox, TRUE, TRUE, 0);
        drawingArea = gtk_drawing_area_new();
        // With double buffering off, drawing done outside an expose goes straight to the window,
        // which lets the test read the red square back right after Draw.
        gtk_widget_set_double_buffered(drawingArea, FALSE);
        gtk_container_add(GTK_CONTAINER(eventBox), drawingArea);
        // The handler only counts exposes and returns TRUE, so no other expose handling runs and
        // Invalidate's effect is measured by the count alone.
        g_signal_connect(drawingArea, "expose-event", G_CALLBACK(Exposed), this);
        gtk_widget_show_all(box);
        Size(60, 40);
        gtk_widget_realize(drawingArea);
        drawable = drawingArea->window;
        gc = gdk_gc_new(drawable);
    }
    // Counts each call and paints a 10 x 10 red square at the origin; the test reads pixel (5, 5)
    // inside it.
    void DoDraw() override {
        drawn++;
        WEXColor red;
        red.Set(65535, 0, 0);
        SetForeColor(&red);
        WEXRect r(0, 0, 10, 10);
        Paint(&r);
    }
    // Keeps the last point handed in, so the test can check that MouseDown passes its point
    // through unchanged.
    void Click(WEXPoint where, unsigned long, short) override { clicked = where; }
    static gboolean Exposed(GtkWidget *, GdkEventExpose *, Table *t) {
        t->exposed++;
        return TRUE;
    }
    int drawn = 0;
    int exposed = 0;
    WEXPoint clicked;
};

// Built once in main and shared by every test, so visibility, counters and the shown cursor carry
// over from test to test; the tests compare counters against a value taken at their start.
Table *gTable = nullptr;

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
    }
};

TEST_F(Window, InitMakesTheMainWindow) {
    EXPECT_EQ(gWEXWindow, gTable);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(gTable->window)));
    EXPECT_TRUE(gtk_widget_get_realized(gTable->window));
    gTable->SetTitle("ZAV - Klondike");
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(gTable->window)), "ZAV - Klondike");
    gint w = 0, h = 0;
    gtk_widget_get_size_request(gTable->drawingArea, &w, &h);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(gTable->bounds.Width(), 60);
    EXPECT_TRUE(gTable->CanClose());
}

// Expected count traced: a Draw while hidden (+1), a Draw while shown (+1) and Update (+1) give
// before + 3.
TEST_F(Window, DrawExecutesBeforeReturningEvenWhenHidden) {
    gTable->Hide();
    Settle();
    int before = gTable->drawn;
    gTable->Draw();
    EXPECT_EQ(gTable->drawn, before + 1);

    gTable->Show();
    EXPECT_TRUE(gTable->visible);
    Settle();
    ASSERT_TRUE(gdk_window_is_viewable(gTable->drawingArea->window));
    gTable->Draw();
    GdkImage *image = gdk_drawable_get_image(gTable->drawingArea->window, 5, 5, 1, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF, 0xFF0000u);
    g_object_unref(image);
    gTable->Update();
    EXPECT_EQ(gTable->drawn, before + 3);

    gTable->Close();
    EXPECT_FALSE(gTable->visible);
    EXPECT_FALSE(gtk_widget_get_visible(gTable->window));
}

// The count is checked straight after each call with no Settle, so the expose handler must run
// before Invalidate returns, for a rectangle and for a region alike.
TEST_F(Window, InvalidateRunsTheExposeHandlerAtOnce) {
    gTable->Show();
    Settle();
    int before = gTable->exposed;
    WEXRect r(0, 0, 20, 20);
    gTable->Invalidate(&r);
    EXPECT_EQ(gTable->exposed, before + 1);
    WEXRegion g;
    g.Set(&r);
    gTable->Invalidate(&g);
    EXPECT_EQ(gTable->exposed, before + 2);
}

TEST_F(Window, PositionMouseAndClicks) {
    gTable->Show();
    gTable->Move(120, 90);
    Settle();
    WEXPoint p;
    gTable->GetPosition(&p);
    EXPECT_EQ(p.h, 120);
    EXPECT_EQ(p.v, 90);

    gWEXMouseX = 7;
    gWEXMouseY = 9;
    gTable->GetMouseLoc(&p);
    EXPECT_EQ(p.h, 7);
    EXPECT_EQ(p.v, 9);
    p.Set(3, 4);
    gTable->MouseDown(p, 0, 0);
    EXPECT_EQ(gTable->clicked.h, 3);
    EXPECT_EQ(gTable->clicked.v, 4);

    WEXRect screen;
    GetMainScreen(&screen);
    // The test expects a display of 1600 x 1200 pixels.
    EXPECT_EQ(screen.right, 1600);
    EXPECT_EQ(screen.bottom, 1200);
}

// The items belong to no container, so each widget is ref-sunk to stay alive through the test and
// unreffed at its end.
TEST_F(Window, MenuItemsByCommand) {
    struct Item : WEXMenuItem {};
    WEXMenu *menu = new WEXMenu;
    EXPECT_EQ(gWEXMenu, menu);
    Item undo, one, two, far, negative;
    undo.widget = gtk_menu_item_new_with_label(
        "D\xC3\xA9"
        "faire");
    GSList *group = nullptr;
    one.widget = gtk_radio_menu_item_new_with_label(group, "One");
    group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(one.widget));
    two.widget = gtk_radio_menu_item_new_with_label(group, "Two");
    far.widget = gtk_menu_item_new_with_label("Far");
    negative.widget = gtk_menu_item_new_with_label("Negative");
    for (GtkWidget *w : {undo.widget, one.widget, two.widget, far.widget, negative.widget})
        g_object_ref_sink(w);
    menu->AddItem(100, &undo);
    menu->AddItem(303, &one);
    menu->AddItem(304, &two);
    // Keys whose difference overflows an int still order correctly.
    menu->AddItem(3000000000L, &far);
    menu->AddItem(-3000000000L, &negative);
    // Looking up the keys 3000000000 and -3000000000 exercises ordering across the range of a
    // long.
    EXPECT_EQ(menu->FindItem(3000000000L), &far);
    EXPECT_EQ(menu->FindItem(-3000000000L), &negative);
    EXPECT_EQ(menu->FindItem(100), &undo);
    EXPECT_EQ(menu->FindItem(101), nullptr);

    menu->SetFlags(100, 1);
    EXPECT_FALSE(gtk_widget_get_sensitive(undo.widget));
    menu->SetFlags(100, 0);
    EXPECT_TRUE(gtk_widget_get_sensitive(undo.widget));
    menu->SetFlags(999, 1);  // no such item

    // Among the commands 303 to 325 only 304 is made active; being in one radio group, the first
    // item turns off.
    menu->CheckRange(303, 325, 304);
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(two.widget)));
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(one.widget)));

    char text[32];
    menu->GetText(100, text, sizeof text);
    EXPECT_STREQ(text,
                 "D\xC3\xA9"
                 "faire");
    // A buffer of 3 holds two bytes and the terminator; the accented character takes two bytes
    // after the D, so it does not fit and the text ends after the D.
    menu->GetText(100, text, 3);  // cut before the two-byte character
    EXPECT_STREQ(text, "D");
    menu->GetText(555, text, sizeof text);
    EXPECT_STREQ(text, "");

    delete menu;
    EXPECT_EQ(gWEXMenu, nullptr);
    for (GtkWidget *w : {undo.widget, one.widget, two.widget, far.widget, negative.widget})
        g_object_unref(w);
}

// Reports GDK_BLANK_CURSOR when the window has no cursor, a type no call in these tests sets.
GdkCursorType Shown() {
    GdkCursor *c = gdk_window_get_cursor(gTable->window->window);
    return c ? gdk_cursor_get_cursor_type(c) : GDK_BLANK_CURSOR;
}

// Sets the cross directly through GDK, bypassing WEXShowCursor, so if a later WEXShowCursor call
// still leaves the cross showing, that call set nothing.
void ShowCross() {
    GdkCursor *cross = gdk_cursor_new(GDK_CROSS);
    gdk_window_set_cursor(gTable->window->window, cross);
    gdk_cursor_unref(cross);
}

TEST_F(Window, Cursors) {
    LoadAllCursors();
    GdkCursor *previous = nullptr;
    // Each built-in id must give a pixmap cursor that differs from the one before it.
    for (short id = 0; id < kBuiltInCursorCount; id++) {
        WEXShowCursor(id);
        GdkCursor *c = gdk_window_get_cursor(gTable->window->window);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(gdk_cursor_get_cursor_type(c), GDK_CURSOR_IS_PIXMAP) << id;
        EXPECT_NE(c, previous) << id;
        previous = c;
    }

    // The cursor already shown is not set again.
    WEXShowCursor(10);
    ShowCross();
    WEXShowCursor(10);
    EXPECT_EQ(Shown(), GDK_CROSS);
    WEXShowCursor(11);
    EXPECT_EQ(Shown(), GDK_CURSOR_IS_PIXMAP);

    WEXShowWatchCursor();
    EXPECT_EQ(Shown(), GDK_WATCH);
    WEXShowArrowCursor();
    EXPECT_EQ(Shown(), GDK_LEFT_PTR);
    // A second arrow in a row sets nothing.
    ShowCross();
    WEXShowArrowCursor();
    EXPECT_EQ(Shown(), GDK_CROSS);
    // An unknown id changes nothing but forgets the arrow.
    WEXShowCursor(55);
    EXPECT_EQ(Shown(), GDK_CROSS);
    WEXShowArrowCursor();
    EXPECT_EQ(Shown(), GDK_LEFT_PTR);
    // After the arrow a built-in cursor is shown again even if it was current before.
    WEXShowCursor(11);
    EXPECT_EQ(Shown(), GDK_CURSOR_IS_PIXMAP);
}

}  // namespace

// gtk_init_check runs before InitGoogleTest so GTK can take its own arguments; without a display
// the window is not built and every Window test skips.
int main(int argc, char **argv) {
    // Listing the tests needs no display.
    gHaveDisplay = gtk_init_check(&argc, &argv);
    testing::InitGoogleTest(&argc, argv);
    if (gHaveDisplay) {
        gTable = new Table;
        gTable->Build();
    }
    return RUN_ALL_TESTS();
}
