// Views whose Draw() records each drawing command instead of executing it,
// so engine and game tests can check what would be drawn, and where; and the
// services those tests install, whose table window is a recording one.
#pragma once

#include <string>
#include <vector>

#include "platform/View.h"
#include "rendering/DrawingCommands.h"
#include "rendering/InstalledTable.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

struct DrawCommand {
    std::string target;  // name of the view the command went to
    short mode;
    WEXRect src;
    WEXRect dest;
    short hiliteMode;
    short pictID;
    const StackPicture *stack;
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

// The table window, headless: a window object that never makes its widgets.
class RecordingWindow : public WEXWindow {
public:
    void Draw() override { RecordDrawCommand(this, "window", false); }
};

// Quiet services whose table window is the one given.
class RecordingServices : public ZAVServices {
public:
    explicit RecordingServices(WEXWindow *window) : window_(window) {}
    WEXWindow *TableWindow() override { return window_; }

private:
    WEXWindow *window_;
};

// Installs recording views as Offscreen 1 ("off1"), Offscreen 2 ("off2") and
// the services' table window ("window"), with gDrawView at Offscreen 1;
// restores the old globals and services when it goes. Without a window, the
// services installed are the caller's (the shell's tests bring their own).
class RecordingTable {
public:
    RecordingTable();
    explicit RecordingTable(ZAVServices *services);
    RecordingOffscreen off1{"off1"};
    RecordingOffscreen off2{"off2"};
    RecordingWindow window;

private:
    RecordingServices services_{&window};
    InstalledTable installed_;
};
