/*
 * Measures play time: Reset switches the clock on at activity and marks the deal's start in gGame,
 * Check switches it off after idle seconds, and Stop adds the seconds since that start to the
 * current player's deal time, saturating. Now reads a replaceable clock function.
 */
#include "engine/CTimer.h"

#include <ctime>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "platform/Saturating.h"
#include "platform/WEXDebug.h"
#include "rendering/ZAVServices.h"

CTimer gTimer;

namespace {

constexpr long long kIdleSeconds = 5;

long long RealClock() { return GetEpochSeconds(); }

CTimer::Clock gClock = RealClock;

}  // namespace

long long CTimer::Now() { return gClock(); }

void CTimer::SetClock(Clock clock) { gClock = clock ? clock : RealClock; }

CTimer::CTimer() { VDebugStr("CTimer constructor"); }

CTimer::~CTimer() { VDebugStr("CTimer destructor"); }

void CTimer::ITimer() {
    fLastActivity = Now();
    fOn = 1;
}

void CTimer::Reset() {
    fLastActivity = Now();
    if (fOn)
        return;
    fOn = 1;
    if (gGame)
        gGame->fStartTime = fLastActivity;
}

void CTimer::Check() {
    // Without a player there is nobody to count the time for.
    if (fOn && gGame && gServices().PlayerDealTime() && Now() > fLastActivity + kIdleSeconds)
        Stop();
}

void CTimer::Stop() {
    // A won deal's running period stays uncounted.
    int32_t *dealTime = gServices().PlayerDealTime();
    if (!gGame || !dealTime || !fOn || gGameWon == 1)
        return;
    fOn = 0;
    const long long elapsed = Now() - gGame->fStartTime;
    // A clock that went backwards adds nothing, and the clock stays off.
    if (elapsed < 0) {
        Beep();
        VDebugStr("elapsed time was negative!");
        return;
    }
    SaturatingIncrease(*dealTime, elapsed);
}
