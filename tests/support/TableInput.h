// Presses, motion and releases sent through the table window's own event
// handlers, and a main loop spun until something happens, for the tests that
// run the whole program on a virtual display.
#pragma once

#include <gtk/gtk.h>

#include "platform/WEXGeometry.h"

// Runs the main loop until done() or about five seconds; done()'s last answer.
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

// Starts the program in this process as main does (the data directory from
// ZAV_DATA); the returned idle source is for QuitZavHere.
guint StartZavHere();
// Closes the table window, which ends the main loop, and shuts down as main does.
void QuitZavHere(guint idle);

// The main of such a test program: the built data directory, GTK when a
// display is there (*haveDisplay), then every test.
int ProgramTestMain(int argc, char **argv, bool *haveDisplay);

// Lets pending events run for a while.
void Settle();

void Press(short h, short v);
void Release(short h, short v);
// Motion with the first button held.
void Motion(short h, short v);

// The pixel of a drawable, as 0xRRGGBB.
guint32 Pixel(GdkDrawable *d, int x, int y);

WEXPoint Middle(const WEXRect &r);
// The rectangle of a pile's top card (its empty place when it has none).
WEXRect TopCardRect(short pile);

// A test clock for the frame counter: every reading moves it on by one
// millisecond, and tests move it further with gNow.
extern unsigned gNow;
unsigned TestClock();

// Presses the middle of `from`'s top card, moves in `steps` steps of stepMs
// to `to`, and either waits there (no speed left) or releases at once.
void Drag(short from, WEXPoint to, int steps, unsigned stepMs, bool settle);
