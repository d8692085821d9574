// Views whose Draw() records each drawing command instead of executing it,
// so engine and game tests can check what would be drawn, and where.
#pragma once

#include <string>
#include <vector>

#include "platform/View.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/ZAVWindow.h"

class CStack;

struct DrawCommand {
    std::string target;  // name of the view the command went to
    short mode;
    WEXRect src;
    WEXRect dest;
    short hiliteMode;
    short pictID;
    const CStack *stack;
    short scoreToDraw;
    unsigned short blendAmount;
    bool hasBlendRgn;
    WEXRect blendRgnBounds;
    int maskDepth;  // masks pushed on the target: >0 means clipped drawing
    // What a stack command showed: the stack's card count and top card.
    short stackCount;
};

// One log for every recording view, in drawing order.
std::vector<DrawCommand> &DrawLog();
void ClearDrawLog();
// The logged commands of one mode, optionally only those sent to `target`.
std::vector<DrawCommand> CommandsOfMode(short mode, const std::string &target = "");

void RecordDrawCommand(WEXView *view, const std::string &name, bool isOffscreen);

// A plain view (any drawing target).
class RecordingView : public WEXView {
public:
    explicit RecordingView(std::string name) : name_(std::move(name)) {}
    void Draw() override { RecordDrawCommand(this, name_, true); }
private:
    std::string name_;
};

// An offscreen: resets gHiliteMode to 2 after each command, as the executor does.
class RecordingOffscreen : public ZAVOffscreen {
public:
    explicit RecordingOffscreen(std::string name) : name_(std::move(name)) {}
    void Draw() override { RecordDrawCommand(this, name_, true); }
private:
    std::string name_;
};

class RecordingWindow : public ZAVWindow {
public:
    void Draw() override { RecordDrawCommand(this, "window", false); }
};

// Installs recording views as Offscreen 1 ("off1"), Offscreen 2 ("off2") and
// the table window ("window"), with gDrawView at Offscreen 1; restores the
// old globals when it goes.
class RecordingTable {
public:
    RecordingTable();
    ~RecordingTable();
    RecordingOffscreen off1{"off1"};
    RecordingOffscreen off2{"off2"};
    RecordingWindow window;
private:
    ZAVOffscreen *oldOff1_;
    ZAVOffscreen *oldOff2_;
    ZAVWindow *oldWindow_;
    WEXView *oldDrawView_;
};
