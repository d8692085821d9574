// The mouse on the table window of a program started in the test process:
// presses, motions and releases through the window's own handlers, on a
// test clock, and the main loop run until something has happened.
#pragma once

#include <gtk/gtk.h>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXGeometry.h"
#include "shell/ZAVWindow.h"

// Runs the main loop until done() or about five seconds.
template <class Done>
bool Spin(Done done) {
    gint64 until = g_get_monotonic_time() + 5000000;
    while (!done() && g_get_monotonic_time() < until) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(1000);
    }
    return done();
}

// Lets pending events and redraws run.
void Settle();

// The test clock: motion steps are as far apart as the test says; every
// reading moves it on by a millisecond, so waiting on it ends.
extern unsigned gNow;
unsigned TestClock();

void Press(short h, short v);
void Release(short h, short v);
void Motion(short h, short v);

WEXRect TopCardRect(short pile);  // of gGame; the empty spot of an empty pile
WEXPoint Middle(const WEXRect &r);

// The window shows what Offscreen 1 holds at the middle of r.
void ExpectWindowShowsTable(const WEXRect &r);

// Presses the middle of from's top card, moves in steps of stepMs to the
// point, and either waits there (no speed left) or releases at once.
void Drag(short from, WEXPoint to, int steps, unsigned stepMs, bool settle);
