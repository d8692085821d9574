/*
 * Creates the table window and its widget tree, then routes mouse presses, motion and releases by
 * gMouseTrackingMode to the game, the table buttons, the score box or a pop-up pile. It executes
 * one pending drawing command at a time, set in gDrawingMode, onto the drawing area. Most table
 * drawing goes first into Offscreen 1 and reaches the screen as a copy from there. It also snaps
 * the window to the table sizes and decides which of the three table buttons are shown. Window and
 * handlers meet through the globals defined here, with gTheWindow as the one window.
 */
#include "shell/table/ZAVWindow.h"

#include "shell/table/TableIdle.h"

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXDebug.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"
#include "shell/players/Statistics.h"

ZAVWindow *gTheWindow = nullptr;
int gDoUpdateDraw = 0;
// 1 while the pointer of a score press is inside gScoreRect; the release opens the statistics only
// then.
unsigned char gInScore = 0;
// The card hilite a press clears, so it can be restored after the game has handled the click.
short gSaveHiliteNumber = 0;
// The mask in force before kSetNewMask, kept for kRestoreMask; it is empty when the window drew
// unclipped.
WEXRegion gSavedMaskRgn;

// Clears gTheWindow only when it still points here, so a newer window is kept.
ZAVWindow::~ZAVWindow() {
    if (gTheWindow == this)
        gTheWindow = nullptr;
    if (fDirectPaints)
        cairo_destroy(fDirectPaints);
}

void CreateZAVWindow() {
    gTheWindow = nullptr;
    gDrawingMode = kNoDrawingMode;
    ZAVWindow *w = new ZAVWindow;
    // gTheWindow points at the new window before Init runs.
    gTheWindow = w;
    w->Init(0xE0000000);
    if (gErrorCode || !w->window)
        return;
    w->box = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(w->window), w->box);
    gtk_widget_show(w->box);
    w->eventBox = gtk_event_box_new();
    gtk_widget_set_events(w->eventBox, 0xF04);  // before the box realises it
    gtk_box_pack_end(GTK_BOX(w->box), w->eventBox, TRUE, TRUE, 0);
    gtk_widget_show(w->eventBox);
    g_signal_connect(w->window, "delete_event", G_CALLBACK(WindowDeleteEvent), nullptr);
    g_signal_connect(w->window, "focus_in_event", G_CALLBACK(WindowFocusIn), nullptr);
    g_signal_connect(w->window, "focus_out_event", G_CALLBACK(WindowFocusOut), nullptr);
    g_signal_connect(w->eventBox, "motion_notify_event", G_CALLBACK(WindowMotionEvent), nullptr);
    g_signal_connect(w->eventBox, "enter_notify_event", G_CALLBACK(WindowCrossingEvent), nullptr);
    g_signal_connect(w->eventBox, "leave_notify_event", G_CALLBACK(WindowCrossingEvent), nullptr);
    w->drawingArea = gtk_drawing_area_new();
    // Commands draw straight onto the area: GTK's expose buffer would hide them.
    gtk_widget_set_double_buffered(w->drawingArea, FALSE);
    g_signal_connect(w->drawingArea, "expose_event", G_CALLBACK(ExposeEvent), nullptr);
    // Realising makes the toplevel's GDK window exist; gdk_cairo_create below needs it.
    gtk_widget_realize(w->window);
    // While a cairo surface of the window is held, GDK paints its exposes
    // straight onto it instead of first into a pixmap the size of the
    // exposed part, which the X server would make and clear for every expose
    // of the whole table. The drawing area paints from Offscreen 1 and the
    // menu bar buffers its own drawing.
    w->fDirectPaints = gdk_cairo_create(w->window->window);
}

// Can be called again safely: the area is added to the box only once, and its drawable and GC are
// taken only on the first call. The first expose calls it.
void ZAVWindow::AttachDrawingArea() {
    if (!drawingArea || !eventBox)
        return;
    if (!gtk_widget_get_parent(drawingArea))
        gtk_container_add(GTK_CONTAINER(eventBox), drawingArea);
    gtk_widget_realize(drawingArea);
    if (!drawable) {
        drawable = drawingArea->window;
        gc = gdk_gc_new(drawable);
    }
    gtk_widget_show(drawingArea);
}

// ---- sizes

void ChangeWindowSize(short size) {
    // Picking the size already in force changes nothing.
    if (size == gWindowSize)
        return;
    gWindowSize = size;
    FixWindowSize();
}

// Snaps any size the user drags to to the nearest table size. If that is the current size, the
// window goes back to exactly that size's table dimensions. Otherwise the size setting changes. A
// 0 x 0 size is ignored.
void ZAVWindow::Size(short width, short height) {
    if (width == 0 && height == 0)
        return;
    short closest = GetClosestSize(width, height);
    if (closest == gWindowSize) {
        const WindowSizeInfo *row = WindowSizeRow(closest);
        WEXWindow::Size(row->tableWidth, row->tableHeight);
    } else {
        ChangeWindowSize(closest);
    }
}

void WindowSize(GtkWidget *, short size) {
    if (!gTheWindow)
        return;
    const WindowSizeInfo *row = WindowSizeRow(size);
    // An unknown size has no row and passes 0 x 0, which Size ignores.
    gTheWindow->Size(row ? row->tableWidth : 0, row ? row->tableHeight : 0);
    // The order matters: offscreens and the card mask follow the new size before the buttons are
    // placed. The full redraw waits for the next expose.
    AllocateEverything();
    SetUpCardMask();
    gTheWindow->MoveButtons();
    gTheWindow->UpdateButtons();
    gDoUpdateDraw = 1;
}

void GetGWPos(WEXPoint *point) {
    if (gTheWindow)
        gTheWindow->GetPosition(point);
    else
        point->Set(0, 0);
}

// ---- buttons and cursor

void ZAVWindow::SetUpButtons() {
    fGiveUpButton.IButton(8102);
    fNewGameButton.IButton(8100);
    fHelpButton.IButton(8104);
}

void ZAVWindow::HideButtons() {
    fGiveUpButton.Hide();
    fNewGameButton.Hide();
    fHelpButton.Hide();
}

void ZAVWindow::MoveButtons() {
    fGiveUpButton.Move();
    fNewGameButton.Move();
    fHelpButton.Move();
}

void ZAVWindow::RedrawButtons() {
    CMyButton *buttons[3] = {&fGiveUpButton, &fNewGameButton, &fHelpButton};
    for (CMyButton *b : buttons)
        if (b->IsVisibile())
            b->Draw();
}

// Exactly one of New Game and Give Up is shown. New Game shows until a card has moved or the game
// was cheated; from then on Give Up takes its place. Help is always shown.
void ZAVWindow::UpdateButtons() {
    if (gMovedACard != 1 && !(gGame && gGame->fCheated)) {
        fGiveUpButton.Hide();
        fNewGameButton.Show();
    } else {
        fNewGameButton.Hide();
        fGiveUpButton.Show();
    }
    fHelpButton.Show();
}

bool PtInAnyTableButton(WEXPoint pt) {
    return gTheWindow && (gTheWindow->fGiveUpButton.PtInButton(pt) || gTheWindow->fNewGameButton.PtInButton(pt) ||
                          gTheWindow->fHelpButton.PtInButton(pt));
}

void ZAVWindow::FixCursor() {
    if (!gGame) {
        MyShowArrowCursor();
        return;
    }
    WEXPoint p;
    p.Set(gWEXMouseX, gWEXMouseY);
    WEXRect table(0, 0, gWindowWidth, gWindowHeight);
    // After focus is lost, gWEXMouseX is -1, so the point falls outside the table and the cursor
    // is left as it was.
    if (p.InRect(&table) && p.v > 0)
        gGame->FixCursor(p);
}

// ---- presses, motion and releases

bool ZAVWindow::CheckForButtonClick(WEXPoint point) {
    CMyButton *buttons[3] = {&fGiveUpButton, &fNewGameButton, &fHelpButton};
    for (CMyButton *b : buttons) {
        if (b->PtInButton(point))
            return b->TrackButtonPress();
    }
    if (point.InRect(&gScoreRect))
        TrackScorePress();
    return false;
}

void ZAVWindow::Click(WEXPoint where, unsigned long, short) {
    gTimer.Reset();
    if (CheckForButtonClick(where))
        return;
    fLastClick = where;
    if (gGameStarted != 1 || !gGame)
        return;
    // The hilite is lifted while the game handles the click. It is put back at once only if
    // nothing is being tracked; otherwise MouseUp puts it back.
    gSaveHiliteNumber = gTheCardList.GetHiliteNumber();
    if (gSaveHiliteNumber)
        gTheCardList.SetHiliteNumber(0);
    if (gCheatMode == 1)
        gGame->CheatClick(where);
    else
        gGame->Click(where);
    // gGame may have been replaced by a deal the click started.
    if (gSaveHiliteNumber && gMouseTrackingMode == kTrackNothing)
        gTheCardList.SetHiliteNumber(gSaveHiliteNumber);
    UpdateButtons();
}

void ZAVWindow::TrackScorePress() {
    // Only a shown score reacts; gInScore starts at 1 because the press began inside it.
    if (gShowScore != 1 || !gGame)
        return;
    gMouseTrackingMode = kTrackScorePress;
    gInScore = 1;
    gGame->HiliteScore();
}

void ZAVWindow::MouseMovedTrackScorePress(WEXPoint point) {
    if (!gGame)
        return;
    bool inside = point.InRect(&gScoreRect);
    // The score is redrawn only when the pointer crosses the edge of gScoreRect, not on every
    // motion.
    if (inside && gInScore == 0) {
        gInScore = 1;
        gGame->HiliteScore();
    } else if (!inside && gInScore == 1) {
        gInScore = 0;
        gGame->DrawScore();
    }
}

void ZAVWindow::MouseUpTrackScorePress() {
    // A release outside the score does nothing more; its plain drawing was already restored when
    // the pointer left.
    if (gInScore != 1)
        return;
    gInScore = 0;
    if (gGame)
        gGame->DrawScore();
    JustViewStatistics(gGameChoice);
}

void ZAVWindow::MouseMoved(WEXPoint where, unsigned long, short) {
    switch (gMouseTrackingMode) {
    case kTrackCardDrag:
        if (gGame)
            gGame->MouseMovedColorDragGraphics();
        break;
    case kTrackMultiCardDrag:
        if (gGame)
            gGame->MouseMovedColorMultiDragGraphics();
        break;
    // A button press always sets gCurrentButtonToTrack, so its absence is only logged.
    case kTrackButton:
        if (gCurrentButtonToTrack)
            gCurrentButtonToTrack->DoMouseMoved(where);
        else
            VDebugStr("button is nil");
        break;
    case kTrackScorePress: MouseMovedTrackScorePress(where); break;
    case kTrackPopUpCard:
        if (gPopUpCardPile)
            gPopUpCardPile->PopUpCardMouseMoved();
        break;
    default: break;
    }
}

void ZAVWindow::MouseUp(WEXPoint, unsigned long, short) {
    switch (gMouseTrackingMode) {
    case kTrackCardDrag:
        if (gGame)
            gGame->FinishColorDragGraphics();
        break;
    case kTrackMultiCardDrag:
        if (gGame)
            gGame->FinishColorMultiDragGraphics();
        break;
    case kTrackButton:
        if (gCurrentButtonToTrack)
            gCurrentButtonToTrack->DoMouseUp();
        break;
    case kTrackScorePress: MouseUpTrackScorePress(); break;
    case kTrackPopUpCard:
        if (gPopUpCardPile)
            gPopUpCardPile->PopUpCardMouseUp();
        break;
    case kTrackShowMoves:
        if (gGame)
            gGame->FinishShowingMovesToClickedSpace();
        break;
    default: break;
    }
    // The hilite the press lifted comes back once the tracking has finished drawing.
    if (gSaveHiliteNumber)
        gTheCardList.SetHiliteNumber(gSaveHiliteNumber);
    UpdateButtons();
    // The mode is reset before the waiting actions run, so they see no tracking. GtkMouseDown also
    // accepts presses only in this mode.
    gMouseTrackingMode = kTrackNothing;
    RunWaitingTableActions();  // what the keys and menus asked for meanwhile
}

void ZAVWindow::Close() { WEXWindow::Close(); }

void ZAVWindow::Activate() { gServices().ActivateMusic(1); }

void ZAVWindow::Deactivate() {
    // The timer stops while the window is in the background, and the music is turned off with it.
    gTimer.Stop();
    gServices().ActivateMusic(0);
}

// ---- the window-side executor of drawing commands

void ZAVWindow::CopyView(WEXView *from, GdkGC *with, const WEXRect &src, const WEXRect &dst) {
    // Nothing is copied once a side is gone; WindowDeleteEvent clears drawable before the window
    // is destroyed.
    if (!from || !from->drawable || !drawable || !with)
        return;
    gdk_draw_drawable(drawable, with, from->drawable, src.left, src.top, dst.left, dst.top, dst.Width(), dst.Height());
    // Each copy reaches the screen in its own step: a flight frame is not held back.
    gdk_flush();
}

void ZAVWindow::DoDraw() { ExecuteCommand(gDestRect); }

void ZAVWindow::ExecuteCommand(const WEXRect &area) {
    // The area's own context draws unclipped; the window's carries its mask.
    GdkGC *plain = drawingArea && drawable ? drawingArea->style->fg_gc[gtk_widget_get_state(drawingArea)] : nullptr;
    // Every case draws over area. The mode is reset at the end, so each command runs only once.
    switch (gDrawingMode) {
    case kNoDrawingMode:
        if (gOffscreen1)
            CopyView(gOffscreen1, plain, area, area);
        break;
    case kCopyFromOffscreen1: {
        // The source keeps the area's size from gSrcRect's corner. For example, gSrcRect at (10,
        // 20) and area (100, 50)-(140, 80) copy source (10, 20)-(50, 50).
        WEXRect src(gSrcRect.left, gSrcRect.top, static_cast<short>(gSrcRect.left + area.Width()),
                    static_cast<short>(gSrcRect.top + area.Height()));
        CopyView(gOffscreen1, plain, src, area);
        break;
    }
    case kCopyFromOffscreen2: {
        WEXRect src(gSrcRect.left, gSrcRect.top, static_cast<short>(gSrcRect.left + area.Width()),
                    static_cast<short>(gSrcRect.top + area.Height()));
        // Offscreen 2 is copied through the window's GC, so the window's mask clips this copy.
        CopyView(gOffscreen2, gc, src, area);
        break;
    }
    case kCopyFromCardsView: g_print("kCopyFromCardsView in ExposeEvent() not implemented\n"); break;
    case kCopyFromCardBackView: {
        // Here it is the destination that takes its size from the source: a card back the size of
        // gSrcRect, placed at area's corner.
        WEXRect dst(area.left, area.top, static_cast<short>(area.left + gSrcRect.Width()),
                    static_cast<short>(area.top + gSrcRect.Height()));
        CopyView(gCardBackOffView, plain, gSrcRect, dst);
        break;
    }
    case kDrawSplash: DrawSplash(); break;
    case kFrameRect: Frame(&gSrcRect); break;
    case kFrameOval: g_print("kFrameOval: not implemented\n"); break;
    case kFrameRoundRect: g_print("kFrameRoundRect: not implemented\n"); break;
    case kPaintRect: break;
    case kPaintBlendRgn: g_print("kPaintBlendRgn on GameWindow\n"); break;
    case kSetNewMask:
        // Unclipped until now: the mask comes back as none.
        if (mask && (clipSet || maskDepth > 0))
            gSavedMaskRgn.Set(mask);
        else
            gSavedMaskRgn.SetEmpty();
        SetMask(&gNewMask);
        break;
    case kRestoreMask:
        // A window that drew unclipped before mode 34 does so again: the
        // bitmap of the lifted clip must not stay its clip.
        if (gSavedMaskRgn.Width() <= 0 && maskDepth == 0)
            PopMask();
        else
            SetMask(&gSavedMaskRgn);
        break;
    default: VDebugStr("Something is fucked with the Window Draw code."); break;
    }
    gDrawingMode = kNoDrawingMode;
}

// Centres picture 32100 in Offscreen 1 and copies the whole table to the window. If the picture or
// the offscreen is missing, the error is cleared and nothing is drawn.
void ZAVWindow::DrawSplash() {
    WEXImage image;
    image.Load(8, 32100);
    if (!image.pixmap || !gOffscreen1) {
        ClearErrorCode();
        return;
    }
    WEXRect dst = image.bounds;
    // Half the spare room on each side. For example, a 640-wide table and a 500-wide picture move
    // it 70 to the right.
    dst.Offset(static_cast<short>((gWindowWidth - image.bounds.Width()) / 2),
               static_cast<short>((gWindowHeight - image.bounds.Height()) / 2));
    gOffscreen1->Draw(&image, 3, &image.bounds, &dst);
    WEXRect whole(0, 0, gWindowWidth, gWindowHeight);
    // The command reads gSrcRect, and gDestRect is the area DoDraw uses later; both cover the
    // whole table.
    gSrcRect = whole;
    gDestRect = whole;
    gDrawingMode = kCopyFromOffscreen1;
    ExecuteCommand(whole);
    image.DisposeBits();
}
