// The GTK signal handlers of the table window.
#include <gdk/gdkkeysyms.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"
#include "shell/players/Preferences.h"
#include "shell/table/ZAVWindow.h"

namespace {

bool sFirstExpose = true;
// GDK 2 reports auto-repeat as presses of a key that is still down: drop them,
// so a held key acts once (the server's repeat setting is never touched).
// Held keys are known by hardware keycode, with the character their press
// gave: a release may come with another keyval (k pressed, Shift, K released).
std::map<guint16, char> sHeldKeys;

// The last press that reached the table: a click on a card already sends it,
// so the second press of a double-click after it must not send another.
struct LastPress {
    bool cardPress = false;  // it picked up a card
    guint32 time = 0;
    WEXPoint where;
    std::vector<short> counts;  // the piles' card counts before it
} sLastPress;

std::vector<short> PileCounts() {
    std::vector<short> counts;
    for (short p = 1; gGame && p <= gGame->fNumPiles; p++)
        counts.push_back(gGame->Pile(p) ? gGame->Pile(p)->GetNumberOfCards() : 0);
    return counts;
}

// The second press of a double-click (the desktop's time and distance) whose
// first press moved a card.
bool DoubleClickAfterAMove(guint32 time, WEXPoint p) {
    if (!sLastPress.cardPress)
        return false;
    gint doubleTime = 250, distance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleTime, "gtk-double-click-distance",
                 &distance, nullptr);
    return time - sLastPress.time <= static_cast<guint32>(doubleTime) &&
           std::abs(p.h - sLastPress.where.h) <= distance && std::abs(p.v - sLastPress.where.v) <= distance &&
           PileCounts() != sLastPress.counts;
}

WEXPoint TablePoint(double x, double y) {
    WEXPoint p;
    p.Set(static_cast<short>(x), static_cast<short>(y));
    return p;
}

// True for Shift, Control and Menu, whose flags it sets.
bool TrackModifier(guint keyval, unsigned char down) {
    switch (keyval) {
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: gIsShiftPressed = down; return true;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: gIsControlPressed = down; return true;
    case GDK_KEY_Menu: gIsMenuPressed = down; return true;
    default: return false;
    }
}

}  // namespace

short GetModifierBits() {
    return static_cast<short>((gIsShiftPressed ? 1 : 0) | (gIsControlPressed ? 2 : 0) | (gIsMenuPressed ? 4 : 0));
}

gboolean WindowDeleteEvent(GtkWidget *, GdkEvent *, gpointer) {
    DisposeAllTheOffscreenStuff();
    if (gPrefsData)
        GetGWPos(&gPrefsData->fWindowPos);
    // GTK destroys the window next: nothing may draw on it afterwards.
    if (gTheWindow)
        gTheWindow->drawable = nullptr;
    gtk_main_quit();
    return FALSE;
}

gboolean WindowFocusIn(GtkWidget *, GdkEventFocus *, gpointer) {
    if (gTheWindow)
        gTheWindow->Activate();
    return FALSE;
}

gboolean WindowFocusOut(GtkWidget *, GdkEventFocus *, gpointer) {
    gWEXMouseX = -1;
    gWEXMouseY = -1;
    // Releases elsewhere never reach us: forget what was held.
    gIsShiftPressed = 0;
    gIsControlPressed = 0;
    gIsMenuPressed = 0;
    sHeldKeys.clear();
    if (gTheWindow)
        gTheWindow->Deactivate();
    return FALSE;
}

namespace {

// The pointer is at p: what a press is tracking follows it.
void PointerAt(WEXPoint p, guint state) {
    gWEXMouseX = p.h;
    gWEXMouseY = p.v;
    if ((state & GDK_BUTTON1_MASK) && gTheWindow)
        gTheWindow->MouseMoved(p, 0, 0);
}

}  // namespace

gboolean WindowMotionEvent(GtkWidget *, GdkEventMotion *event, gpointer) {
    WEXPoint p = TablePoint(event->x, event->y);
    guint state = event->state;
    if (event->is_hint) {
        gint x = 0, y = 0;
        GdkModifierType mods;
        gdk_window_get_pointer(event->window, &x, &y, &mods);
        p.Set(static_cast<short>(x), static_cast<short>(y));
        state = mods;
    }
    PointerAt(p, state);
    return TRUE;
}

// GDK turns a motion that takes the pointer into another window into crossing
// events alone: the first jump after a press may come only as one of these.
gboolean WindowCrossingEvent(GtkWidget *, GdkEventCrossing *event, gpointer) {
    PointerAt(TablePoint(event->x, event->y), event->state);
    return FALSE;
}

gboolean KeyPress(GtkWidget *, GdkEventKey *event, gpointer) {
    if (TrackModifier(event->keyval, 1))
        return TRUE;
    // Keys above 0xFF pass as their low byte (BackSpace becomes 8).
    char key = static_cast<char>(event->keyval & 0xFF);
    if (!sHeldKeys.emplace(event->hardware_keycode, key).second)
        return TRUE;  // a repeat
    gCurrentKeyPressed = key;
    if (gWEXApp)
        gWEXApp->KeyStroke(static_cast<unsigned char>(key), GetModifierBits());
    return TRUE;
}

gboolean KeyRelease(GtkWidget *, GdkEventKey *event, gpointer) {
    if (TrackModifier(event->keyval, 0))
        return TRUE;
    auto held = sHeldKeys.find(event->hardware_keycode);
    char key = held != sHeldKeys.end() ? held->second : static_cast<char>(event->keyval & 0xFF);
    if (held != sHeldKeys.end())
        sHeldKeys.erase(held);
    gCurrentKeyPressed = ' ';
    gServices().KeyUp(static_cast<short>(static_cast<unsigned char>(key)));
    return TRUE;
}

gboolean GtkMouseDown(GtkWidget *, GdkEventButton *event, gpointer) {
    // GDK adds 2BUTTON/3BUTTON events after fast presses: each would be a second click.
    if (event->type != GDK_BUTTON_PRESS || gMouseTrackingMode != kTrackNothing)
        return FALSE;
    WEXPoint p = TablePoint(event->x, event->y);
    gWEXMouseX = p.h;
    gWEXMouseY = p.v;
    if (DoubleClickAfterAMove(event->time, p))
        return FALSE;
    sLastPress = {false, event->time, p, PileCounts()};
    if (gTheWindow)
        gTheWindow->Click(p, 0, 0);
    sLastPress.cardPress = gMouseTrackingMode == kTrackCardDrag || gMouseTrackingMode == kTrackMultiCardDrag;
    return FALSE;
}

gboolean GtkMouseUp(GtkWidget *, GdkEventButton *event, gpointer) {
    gIsMouseDown = 0;
    const WEXPoint p = TablePoint(event->x, event->y);
    // A release away from the last point seen: the tracking gets there first.
    if (p.h != gWEXMouseX || p.v != gWEXMouseY)
        PointerAt(p, event->state);
    if (gTheWindow)
        gTheWindow->MouseUp(p, 0, GetModifierBits());
    return FALSE;
}

gboolean ExposeEvent(GtkWidget *, GdkEventExpose *event, gpointer) {
    ZAVWindow *w = gTheWindow;
    if (!w)
        return FALSE;
    if (sFirstExpose) {
        sFirstExpose = false;
        w->AttachDrawingArea();
        gServices().FinishStartUpWhenIdle();
    }
    if (gDoUpdateDraw) {
        gDoUpdateDraw = 0;
        gResponseToResize = 1;
        DrawEverything();
        w->UpdateButtons();
        gResponseToResize = 0;
        // The whole new table goes to the window now; nothing stays pending.
        WEXRect whole(0, 0, gWindowWidth, gWindowHeight);
        gSrcRect = whole;
        gDrawingMode = kCopyFromOffscreen1;
        w->ExecuteCommand(whole);
        return FALSE;
    }
    // An ordinary expose repaints from Offscreen 1: commands run inside Draw().
    WEXRect area(static_cast<short>(event->area.x), static_cast<short>(event->area.y),
                 static_cast<short>(event->area.x + event->area.width),
                 static_cast<short>(event->area.y + event->area.height));
    short pending = gDrawingMode;
    gDrawingMode = kNoDrawingMode;
    w->ExecuteCommand(area);
    gDrawingMode = pending;
    return FALSE;
}
