// The player's mouse on the running program's table window, and what it shows: presses,
// motion and releases through the window's own handlers, on a test clock
// that the steps move on, and a main loop run until something holds.
#pragma once

#include <functional>

#include "platform/WEXGeometry.h"

// Starts the program in this process as main does (the data directory and
// resources of ZAV_DATA, the application object and its idle timeout); the
// first deal follows at the window's first expose. Returns the timeout's id.
unsigned StartTheProgram();

// The test clock: every reading moves it on by a millisecond.
extern unsigned gTableMouseNow;
unsigned TableMouseClock();

void Press(short h, short v);
void Release(short h, short v);
void Motion(short h, short v);  // with the first button held

WEXPoint Middle(const WEXRect &r);
// The rectangle of pile's top card in the current game.
WEXRect TopCardRect(short pile);

// Presses at `start`, moves in steps of stepMs to `to`, and either waits
// there (no speed left) or releases at once.
void DragFrom(WEXPoint start, WEXPoint to, int steps, unsigned stepMs, bool settle);
// The same from the middle of from's top card.
void Drag(short from, WEXPoint to, int steps, unsigned stepMs, bool settle);

// Runs the main loop until done() or about five seconds; done()'s answer.
bool Spin(const std::function<bool()> &done);
// Lets pending events and redraws run.
void Settle();

// Checks that the window shows what Offscreen 1 holds at the middle of r.
void ExpectWindowShowsTable(const WEXRect &r);
