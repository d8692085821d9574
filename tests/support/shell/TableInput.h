// Presses, motion and releases sent through the table window's own event
// handlers, on a test clock that spaces the motion steps, and the program
// started and ended in the test process, for the tests that run the whole
// program on a virtual display (ProgramInProcess.h holds the start-up and
// the main-loop waits).
#pragma once

#include <gtk/gtk.h>

#include "platform/WEXGeometry.h"
#include "tests/support/shell/ProgramInProcess.h"

// Starts the program in this process with one listed Klondike deal, and its
// idle timeout; the first deal follows at the window's first expose. The
// returned idle source is for QuitZavHere. Until then any dialog the program
// raises fails the test at once (UnexpectedDialogs.h).
guint StartZavHere();
// Closes the table window and runs the main loop, which the close ends; a
// loop that has not ended kQuitSeconds later fails the test.
constexpr unsigned kQuitSeconds = kSpinSeconds;
void CloseTableAndRunToEnd();
// That, and shuts down as main does.
void QuitZavHere(guint idle);

void Press(short h, short v);
void Release(short h, short v);
// Motion with the first button held.
void Motion(short h, short v);

// The pixel of a drawable, as 0xRRGGBB.
guint32 Pixel(GdkDrawable *d, int x, int y);
// Checks that the window shows what Offscreen 1 holds at the middle of r.
void ExpectWindowShowsTable(const WEXRect &r);

WEXPoint Middle(const WEXRect &r);
// The rectangle of a pile's top card in the current game (its empty place
// when it has none).
WEXRect TopCardRect(short pile);

// A test clock for the frame counter: every reading moves it on by one
// millisecond, so waiting on it ends, and tests move it further with gNow.
extern unsigned gNow;
unsigned TestClock();

// Presses at `start`, moves in `steps` steps of stepMs to `to`, and either
// waits there (no speed left) or releases at once.
void DragFrom(WEXPoint start, WEXPoint to, int steps, unsigned stepMs, bool settle);
// The same from the middle of `from`'s top card.
void Drag(short from, WEXPoint to, int steps, unsigned stepMs, bool settle);
