/*
 * Sets the size and play globals for a table played with no player, then installs a frame clock
 * that never stalls.
 */
#include "engine/PlaySettings.h"

#include "engine/CUndo.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"

namespace {

unsigned PlainClock() {
    static unsigned now = 0;
    // The static counter grows by 5 at each reading: 5, 10, 15 and so on.
    return now += 5;
}

}  // namespace

void UsePlainPlaySettings() {
    gWindowSize = 3;
    SetSizeGlobals();
    gAutoPlayUpOn = 0;
    gFlyingCardsOn = 0;
    gCountCheat = 1;
    gCheatMode = 0;
    gDoingUndo = 0;
    SetFrameClock(PlainClock);
}
