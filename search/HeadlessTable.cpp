/*
 * Each headless Draw only sets the drawing globals and draws nothing.
 */
#include "search/HeadlessTable.h"

#include "rendering/DrawingCommands.h"

void HeadlessTable::Offscreen::Draw() {
    gDrawingMode = kNoDrawingMode;
    gHiliteMode = 2;
}

void HeadlessTable::Window::Draw() { gDrawingMode = kNoDrawingMode; }
