// The settings engine and game tests start from: window size 3, autoplay
// and flying cards off, cheats counted, no undo under way, and a frame clock
// that moves 5 ms at each reading so that every wait ends.
#pragma once

#include "engine/EngineGlobals.h"
#include "engine/PlaySettings.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"

inline void UseTestSettings() { UsePlainPlaySettings(); }
