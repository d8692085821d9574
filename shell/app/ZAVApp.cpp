/*
 * Defines the application object gApp, its idle tick and its keyboard commands. GtkIdle, which
 * main installs as a 50 ms timeout, calls Idle. Idle skips everything while the mouse is tracking;
 * otherwise it runs waiting table actions and refreshes the highlight, timer and music. Once a
 * game has started it also updates the score, buttons and moving-card views. KeyStroke maps keys
 * to undo, deck flips, the next song, iconifying or a key-held highlight, which DoKeyUp drops when
 * that key is released.
 */
#include "shell/app/ZAVApp.h"

#include <cstdio>
#include <cstdlib>

#include "platform/WEXDebug.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "shell/flow/GameFlow.h"
#include "shell/music/Music.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/app/ShellServices.h"
#include "shell/app/StartUp.h"
#include "shell/table/TableIdle.h"
#include "shell/table/ZAVWindow.h"

// Xlib defines KeyPress and KeyRelease as macros: it comes after the window's names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

ZAVApp gApp;

ZAVApp::~ZAVApp() {}

void ZAVApp::AskForTheTable() {
    // Only the first call does the work, so Init can call it again after an earlier call.
    if (fTableAskedFor)
        return;
    fTableAskedFor = true;
    InstallShellServices();
    fAppFolder.WEXGetCurrentDirectory();
    CreateZAVWindow();
    // With no window there is no table to draw, so start-up ends the process with status 1.
    if (!gTheWindow || !gTheWindow->window || gErrorCode) {
        fprintf(stderr, "ZAV: could not create the table window\n");
        exit(1);
    }
    ::AskForTheTable();
}

void ZAVApp::Init() {
    AskForTheTable();
    InitStuff();
}

gboolean GtkIdle(gpointer) {
    if (gWEXApp)
        gWEXApp->Idle();
    // Returning TRUE keeps the timeout installed, so the tick repeats until main removes it.
    return TRUE;
}

// Start-up leaves the views that only moving cards use until the first table
// is drawn and still. A server without room for them gets what a window size
// change gets: a smaller table when need be, drawn anew.
void MakeViewsOfMovingCards() {
    if (MakeMovingViews() == 0 || !gTheWindow)
        return;
    WindowSize(nullptr, gWindowSize);
    if (gTheWindow->drawingArea)
        gtk_widget_queue_draw(gTheWindow->drawingArea);
}

void CheckSystemVersion() {}

void ZAVApp::DialogIdle() { MusicIdle(); }

void ZAVApp::DialogFocus(bool focused) { ActivateMovie(focused ? 1 : 0); }

void ZAVApp::Idle() {
    // No idle work runs while the mouse tracks anything; it resumes on the first tick after.
    if (gMouseTrackingMode != kTrackNothing)
        return;
    RunWaitingTableActions();
    if (gTheWindow)
        gTheWindow->FixCursor();
    gTheCardList.Idle();
    if (gGame) {
        // Shift inverts the playable-cards option while held. The highlight is cleared only when
        // it is the all-moves one, so a key-held highlight survives.
        bool show = gShowPlayableCards != 0;
        if (IsKeyDown(kShiftKey))
            show = !show;
        if (show)
            gTheCardList.SetHiliteNumber(CCardList::kAllMoves);
        else if (gTheCardList.GetHiliteNumber() == CCardList::kAllMoves)
            gTheCardList.SetHiliteNumber(0);
    }
    gTimer.Check();
    TellIfNothingIsSaved(true);
    if (!music_dialog)
        MusicIdle();
    // A nested dialog inside the factory can tick here before the new game exists.
    if (gGameStarted == 1 && gGame && gPlayer) {
        CheckIfScoreChanged();
        if (gTheWindow)
            gTheWindow->UpdateButtons();
        HoldMusic(false);  // the first table is complete: a song may load now
        MakeViewsOfMovingCards();
    }
}

short ZAVApp::KeyStroke(short key, short modifiers) {
    // Every key resets the timer, even one that then does nothing.
    gTimer.Reset();
    if (modifiers & 4)
        return WEXApp::KeyStroke(key, modifiers);
    // Keys 8 and 32 work without a game; TryUndo and TryFlipDeck make their own checks when the
    // table is idle.
    if (key == 8) {
        WhenTableIdle(TryUndo);
        return 0;
    }
    if (key == 32) {
        WhenTableIdle(TryFlipDeck);
        return 0;
    }
    if (!gGame)
        return 0;
    // With modifier bit 2, only 'z' acts: it iconifies the table's X window and flushes so the
    // request goes out at once.
    if (modifiers & 2) {
        if (key == 'z' && gTheWindow && gTheWindow->window && gTheWindow->window->window) {
            Display *display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
            XIconifyWindow(display, GDK_WINDOW_XID(gTheWindow->window->window), DefaultScreen(display));
            XFlush(display);
        }
        return 0;
    }
    if (key == 'm') {
        NextSong();
        return 0;
    }
    // The key is kept in fHeldKey so DoKeyUp clears this highlight only on that same key's
    // release.
    short hilite = GetValueFromKey(static_cast<char>(key));
    if (hilite != 0) {
        gTheCardList.fHeldKey = static_cast<char>(key);
        gTheCardList.SetHiliteNumber(hilite);
    }
    return 0;
}

void ZAVApp::DoKeyUp(short key) {
    if (gTheCardList.GetHiliteNumber() != 0 && gGame && gTheCardList.fHeldKey == static_cast<char>(key)) {
        gTheCardList.fHeldKey = ' ';
        gTheCardList.SetHiliteNumber(0);
    }
}

void TryUndo() {
    // Undo runs only when gCanDoUndo is exactly 1.
    if (gCanDoUndo != 1)
        return;
    WithoutHilite([] { gUndoManager.Undo(); });
}

void TryFlipDeck() {
    if (!gGame)
        return;
    WithoutHilite([] { gGame->FlipDeck(1); });
    if (gTheWindow)
        gTheWindow->UpdateButtons();
}
