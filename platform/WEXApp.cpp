/*
 * Holds the process-wide application pointer and the key and mouse flags, gives the do-nothing
 * default handlers of WEXFocus and WEXApp, and provides the small system services. The millisecond
 * clock, the frame sleep and the epoch clock are each called through a function pointer that tests
 * can swap, and nullptr puts the real one back. SleepUntilFrameCounter reads the clock and sleeps
 * in a loop, so with a test clock it ends only when that clock's readings reach the target.
 */
#include "platform/WEXApp.h"

#include <cstdlib>
#include <ctime>

#include <gdk/gdk.h>
#include <glib.h>

#include "platform/WEXFileSpec.h"

WEXApp *gWEXApp = nullptr;
unsigned char gSuspended = 0;

// A blank means no key is held.
char gCurrentKeyPressed = ' ';
unsigned char gIsMenuPressed = 0;
unsigned char gIsControlPressed = 0;
unsigned char gIsShiftPressed = 0;
unsigned char gIsCapsLockPressed = 0;
unsigned char gIsMouseDown = 0;

short WEXFocus::KeyStroke(short, short) { return 0; }
void WEXFocus::Click(WEXPoint, unsigned long, short) {}
void WEXFocus::Idle() {}

// The newest application registers itself and records the current folder in gAppsFolder.
WEXApp::WEXApp() {
    gWEXApp = this;
    gSuspended = 0;
    gAppsFolder.WEXGetCurrentDirectory();
}

WEXApp::~WEXApp() {
    // Clears the global only if it still points here, so destroying an older object leaves a newer
    // registration alone.
    if (gWEXApp == this)
        gWEXApp = nullptr;
}

short WEXApp::KeyStroke(short, short) { return 0; }
void WEXApp::Init() {}
void WEXApp::Suspend() {}
void WEXApp::Resume() {}

unsigned short GetRandom(unsigned short n) {
    // rand runs before the zero check, so every call advances the generator, even when n is 0.
    unsigned short value = static_cast<unsigned short>(rand() & 0xFFFF);
    if (n == 0)
        return 0;  // callers can ask for a choice among none
    // With n 6 and low bits 0x1234 (4660), 4660 % 6 gives 4.
    return static_cast<unsigned short>(value % n);
}

void SetRandSeed(unsigned int seed) { srand(seed); }

// Comes from the replaceable epoch clock, so a test date also fixes the seed.
unsigned int GetRandSeed() { return static_cast<unsigned int>(GetEpochSeconds()); }

namespace {

unsigned RealFrameClock() {
    // Started by the first call, so static objects may ask early.
    static const gint64 start = g_get_monotonic_time();
    // Microseconds become milliseconds, and the unsigned result wraps after 2^32 ms, about 49.7
    // days.
    return static_cast<unsigned>((g_get_monotonic_time() - start) / 1000);
}

// Starts the clock while the program loads.
[[maybe_unused]] const unsigned gClockStarted = RealFrameClock();

WEXFrameClock gFrameClock = RealFrameClock;

}  // namespace

unsigned GetFrameCounter() { return gFrameClock(); }

void SetFrameClock(WEXFrameClock clock) { gFrameClock = clock ? clock : RealFrameClock; }

namespace {

// Only the real clock moves while the thread sleeps; a test clock moves as it is read.
void RealFrameSleep(unsigned ms) {
    // Under a test clock this returns at once, so SleepUntilFrameCounter only loops, reading the
    // clock.
    if (gFrameClock == RealFrameClock)
        g_usleep(static_cast<gulong>(ms) * 1000);
}

WEXFrameSleep gFrameSleep = RealFrameSleep;

}  // namespace

void SleepUntilFrameCounter(unsigned until) {
    for (;;) {
        // The signed difference survives the wrap: with until 5 and counter 0xFFFFFFFE it is 7. A
        // counter 5 past until gives -5 and returns.
        const int left = static_cast<int>(until - GetFrameCounter());
        if (left <= 0)
            return;
        gFrameSleep(static_cast<unsigned>(left));
    }
}

void SetFrameSleep(WEXFrameSleep sleep) { gFrameSleep = sleep ? sleep : RealFrameSleep; }

// Frame 1 gives (1000 + 59) / 60 = 17, so 16.67 ms is rounded up, while frame 3 gives exactly 50.
unsigned DisplayFrameStart(unsigned n) { return (n * 1000u + 59u) / 60u; }

namespace {
long RealEpochClock() { return static_cast<long>(time(nullptr)); }
WEXEpochClock gEpochClock = RealEpochClock;
}  // namespace

long GetEpochSeconds() { return gEpochClock(); }

void SetEpochClock(WEXEpochClock clock) { gEpochClock = clock ? clock : RealEpochClock; }

bool IsKeyDown(short key) {
    switch (key) {
    case kMenuKey: return gIsMenuPressed != 0;
    case kControlKey:
    case kControlKey2: return gIsControlPressed != 0;
    case kShiftKey: return gIsShiftPressed != 0;
    case kCapsLockKey: return gIsCapsLockPressed != 0;
    // Both control numbers read the same flag, and any other number is compared with the last
    // key's low byte.
    default: return key == gCurrentKeyPressed;
    }
}

bool IsButtonDown() { return false; }

bool IsButtonStillDown() { return gIsMouseDown != 0; }

void GetMainScreen(WEXRect *r) {
    // Screen sizes are cut to short.
    r->Set(0, 0, static_cast<short>(gdk_screen_width()), static_cast<short>(gdk_screen_height()));
}

// No data is ever found: the pointer is set to null and the size to 0.
void GetAppData(long, short, void **data, long *size) {
    *data = nullptr;
    *size = 0;
}

void Beep() {
    // Without a display (a program run without X, or a test) there is nothing to beep.
    if (gdk_display_get_default())
        gdk_beep();
}

void ExitToShell() { exit(1); }
