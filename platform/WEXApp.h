// The root of everything that takes keys, clicks and idle calls, the
// application object, and the small system services the engine and the shell
// call: random numbers, the millisecond clock, key state, screen, bell, exit.
#pragma once

#include "platform/WEXGeometry.h"

class WEXFocus {
public:
    WEXFocus() = default;
    virtual ~WEXFocus() = default;
    virtual short KeyStroke(short key, short modifiers);
    virtual void Click(WEXPoint where, unsigned long time, short modifiers);
    virtual void Idle();
};

class WEXApp : public WEXFocus {
public:
    WEXApp();
    ~WEXApp() override;
    short KeyStroke(short key, short modifiers) override;
    virtual void Init();
    virtual void Suspend();
    virtual void Resume();
    // Work the program keeps doing while a common dialog is up: the dialog's
    // one idle pass after it opens, and its focus coming (true) or going.
    virtual void DialogIdle() {}
    virtual void DialogFocus(bool) {}
};

extern WEXApp *gWEXApp;
extern unsigned char gSuspended;

// Keyboard and mouse state, written by the table window's event handlers.
extern char gCurrentKeyPressed;  // low byte of the last key pressed, a blank after a release
extern unsigned char gIsMenuPressed;
extern unsigned char gIsControlPressed;
extern unsigned char gIsShiftPressed;
extern unsigned char gIsCapsLockPressed;  // never written
extern unsigned char gIsMouseDown;        // only ever cleared

// Key numbers that IsKeyDown answers from the modifier flags.
enum ModifierPseudoKey { kMenuKey = 128, kControlKey = 129, kShiftKey = 130, kControlKey2 = 131, kCapsLockKey = 132 };

// 0 .. n-1 from the C library generator's low 16 bits; 0 when n is 0.
unsigned short GetRandom(unsigned short n);
void SetRandSeed(unsigned int seed);
unsigned int GetRandSeed();  // seconds since the epoch

// Milliseconds on a monotonic clock since start-up; wraps like any unsigned.
unsigned GetFrameCounter();
// Tests replace the clock; nullptr restores the real one.
typedef unsigned (*WEXFrameClock)();
void SetFrameClock(WEXFrameClock clock);
// Sleeps, without handling any events, until the frame counter has reached
// `until` (wrap-safe; at once when it already has). The sleeping itself goes
// through a seam: under a test clock the real sleep returns at once, and
// tests may put their own (given the milliseconds still to wait) in its
// place; nullptr restores the real one.
void SleepUntilFrameCounter(unsigned until);
typedef void (*WEXFrameSleep)(unsigned ms);
void SetFrameSleep(WEXFrameSleep sleep);
// Motion is drawn once per display frame (60 a second): the start of frame
// `n` counted from 0 ms, in whole milliseconds rounded up.
unsigned DisplayFrameStart(unsigned n);
// Seconds since the epoch: the date, the dated card backs and the deal seeds
// read it. Tests replace it to stand on any date; nullptr restores the real one.
long GetEpochSeconds();
typedef long (*WEXEpochClock)();
void SetEpochClock(WEXEpochClock clock);

bool IsKeyDown(short key);
bool IsButtonDown();
bool IsButtonStillDown();
void GetMainScreen(WEXRect *r);
void GetAppData(long type, short id, void **data, long *size);
void Beep();
[[noreturn]] void ExitToShell();
