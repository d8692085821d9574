#include "search/HeadlessTable.h"

#include "rendering/DrawingCommands.h"

void HeadlessTable::Offscreen::Draw() {
    gDrawingMode = kNoDrawingMode;
    gHiliteMode = 2;
}

void HeadlessTable::Window::Draw() { gDrawingMode = kNoDrawingMode; }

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
