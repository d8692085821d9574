#include "search/HeadlessTable.h"

#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/DrawingCommands.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"

namespace {

// Every wait for the frame clock ends at once.
unsigned SearchClock() {
    static unsigned now = 0;
    return now += 5;
}

}  // namespace

void HeadlessTable::Offscreen::Draw() {
    gDrawingMode = kNoDrawingMode;
    gHiliteMode = 2;
}

void HeadlessTable::Window::Draw() { gDrawingMode = kNoDrawingMode; }

void UseSearchSettings() {
    gWindowSize = 3;
    SetSizeGlobals();
    gAutoPlayUpOn = 0;
    gFlyingCardsOn = 0;
    gCountCheat = 1;
    gCheatMode = 0;
    gDoingUndo = 0;
    SetFrameClock(SearchClock);
}

HeadlessTable::HeadlessTable()
    : oldOff1_(gOffscreen1), oldOff2_(gOffscreen2), oldDrawView_(gDrawView),
      oldServices_(InstallServices(&services_)) {
    gOffscreen1 = &off1;
    gOffscreen2 = &off2;
    gDrawView = gOffscreen1;
    gHiliteMode = 2;
    off1.bounds.Set(0, 0, 636, 400);
    off2.bounds.Set(0, 0, 636, 400);
}

HeadlessTable::~HeadlessTable() {
    gOffscreen1 = oldOff1_;
    gOffscreen2 = oldOff2_;
    gDrawView = oldDrawView_;
    InstallServices(oldServices_);
}
