// The table window: a toplevel with the menu bar above an event box that
// holds the drawing area. It routes presses, motion and releases by the mouse
// tracking mode, executes drawing commands on the drawing area, keeps the
// table buttons and the window size.
#pragma once

#include <gtk/gtk.h>

#include "platform/View.h"
#include "platform/WEXRegion.h"
#include "rendering/CMyButton.h"
#include "rendering/TableState.h"

class ZAVWindow : public WEXWindow {
public:
    ZAVWindow() { fLastClick.Set(0, 0); }
    ~ZAVWindow() override;

    void Click(WEXPoint where, unsigned long time, short modifiers) override;
    void DoDraw() override;  // executes gDrawingMode on the window over gDestRect
    void Size(short width, short height) override;
    void Close() override;
    void Activate() override;
    void Deactivate() override;
    void WindowMoved(long, long) override {}
    void MouseMoved(WEXPoint where, unsigned long time, short modifiers) override;
    void MouseUp(WEXPoint where, unsigned long time, short modifiers) override;

    // Puts the drawing area into the event box and makes its GDK window the
    // drawable (double buffering off: commands draw straight onto it).
    void AttachDrawingArea();
    void SetUpButtons();
    void HideButtons();
    void UpdateButtons();
    void MoveButtons();
    void RedrawButtons();  // the shown ones, after the table under them was drawn anew
    void FixCursor();
    void DrawSplash();
    void TrackScorePress();
    void MouseMovedTrackScorePress(WEXPoint point);
    void MouseUpTrackScorePress();
    // Executes the pending command over area (the exposed part of the table).
    void ExecuteCommand(const WEXRect &area);

    WEXPoint fLastClick;
    CGiveUpButton fGiveUpButton;
    CGiveUpButton fNewGameButton;
    CHelpButton fHelpButton;

private:
    friend void CreateZAVWindow();
    cairo_t *fDirectPaints = nullptr;  // held for the window's life: see CreateZAVWindow

    bool CheckForButtonClick(WEXPoint point);
    void CopyView(WEXView *from, GdkGC *with, const WEXRect &src, const WEXRect &dst);
};

extern ZAVWindow *gTheWindow;
extern int gDoUpdateDraw;  // a full redraw is due at the next expose
extern unsigned char gInScore;
extern short gSaveHiliteNumber;
extern WEXRegion gSavedMaskRgn;

void CreateZAVWindow();
void ChangeWindowSize(short size);
// A size change as the preferences dialog makes it: resize, new offscreens,
// buttons placed, and the full redraw at the next expose.
void WindowSize(GtkWidget *, short size);
void GetGWPos(WEXPoint *point);
bool PtInAnyTableButton(WEXPoint pt);  // on one of the three table buttons
short GetModifierBits();               // 1 Shift, 2 Control, 4 Menu

// GTK handlers of the table window.
gboolean WindowDeleteEvent(GtkWidget *, GdkEvent *, gpointer);
gboolean WindowFocusIn(GtkWidget *, GdkEventFocus *, gpointer);
gboolean WindowFocusOut(GtkWidget *, GdkEventFocus *, gpointer);
gboolean WindowMotionEvent(GtkWidget *, GdkEventMotion *, gpointer);
gboolean WindowCrossingEvent(GtkWidget *, GdkEventCrossing *, gpointer);
gboolean KeyPress(GtkWidget *, GdkEventKey *, gpointer);
gboolean KeyRelease(GtkWidget *, GdkEventKey *, gpointer);
gboolean GtkMouseDown(GtkWidget *, GdkEventButton *, gpointer);
gboolean GtkMouseUp(GtkWidget *, GdkEventButton *, gpointer);
gboolean ExposeEvent(GtkWidget *, GdkEventExpose *, gpointer);
