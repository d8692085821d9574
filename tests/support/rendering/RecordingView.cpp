/*
 * Keeps one log that every recording view appends to, in drawing order. RecordDrawCommand copies
 * the drawing globals as they stand when a view's Draw runs, then sets the mode back to none, so
 * each command is logged once. CommandsOfMode filters that log for tests, and each RecordingTable
 * starts with an empty log.
 */
#include "tests/support/rendering/RecordingView.h"

#include "platform/WEXRegion.h"

std::vector<DrawCommand> &DrawLog() {
    static std::vector<DrawCommand> log;
    return log;
}

void ClearDrawLog() { DrawLog().clear(); }

std::vector<DrawCommand> CommandsOfMode(short mode, const std::string &target) {
    std::vector<DrawCommand> found;
    for (const DrawCommand &c : DrawLog())
        if (c.mode == mode && (target.empty() || c.target == target))
            found.push_back(c);
    return found;
}

void RecordDrawCommand(WEXView *view, const std::string &name, bool isOffscreen) {
    DrawCommand c{};
    c.target = name;
    c.mode = gDrawingMode;
    c.src = gSrcRect;
    c.dest = gDestRect;
    c.hiliteMode = gHiliteMode;
    c.pictID = gPictID;
    c.stack = gTheStack;
    c.scoreToDraw = gScoreToDraw;
    c.blendAmount = gBlendAmount;
    c.hasBlendRgn = gBlendHiliteRgn != nullptr;
    if (gBlendHiliteRgn)
        c.blendRgnBounds = gBlendHiliteRgn->bounds.rect;
    c.maskDepth = view->maskDepth;
    const bool stackMode = gDrawingMode == kDrawStackHilited || gDrawingMode == kDrawStack;
    // -1 when the mode is not a stack mode or no stack is set.
    c.stackCount = stackMode && gTheStack ? gTheStack->count : -1;
    DrawLog().push_back(c);
    gDrawingMode = kNoDrawingMode;
    // Plain views pass true here as well, so only the window leaves gHiliteMode as it was.
    if (isOffscreen)
        gHiliteMode = 2;
}

RecordingTable::RecordingTable() : RecordingTable(nullptr) {}

// services_ is declared before installed_ and so is built first, which the fallback to &services_
// relies on.
RecordingTable::RecordingTable(ZAVServices *services) : installed_(&off1, &off2, services ? services : &services_) {
    ClearDrawLog();
}
