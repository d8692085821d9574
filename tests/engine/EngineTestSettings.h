// The settings engine and game tests start from: window size 3, autoplay
// and flying cards off, cheats counted, no undo under way, and a frame clock
// that moves 5 ms at each reading so that every wait ends.
#pragma once

#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"

inline unsigned FixtureClock() {
    static unsigned now = 0;
    return now += 5;
}

inline void UseTestSettings() {
    gWindowSize = 3;
    SetSizeGlobals();
    gAutoPlayUpOn = 0;
    gFlyingCardsOn = 0;
    gCountCheat = 1;
    gCheatMode = 0;
    gDoingUndo = 0;
    SetFrameClock(FixtureClock);
}
