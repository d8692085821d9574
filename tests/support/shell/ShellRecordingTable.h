// The recording table of the shell's tests: the offscreens record their
// commands, and so does the table window, a ZAVWindow reached as gTheWindow
// and through the shell's own services.
#pragma once

#include "shell/app/ShellServices.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/rendering/RecordingView.h"

class RecordingZAVWindow : public ZAVWindow {
public:
    void Draw() override { RecordDrawCommand(this, "window", false); }
};

class ShellRecordingTable {
public:
    ShellRecordingTable() : oldWindow_(gTheWindow) { gTheWindow = &window; }
    ~ShellRecordingTable() { gTheWindow = oldWindow_; }
    RecordingZAVWindow window;

private:
    ZAVWindow *oldWindow_;
    ShellServices services_;
    RecordingTable table_{&services_};
};
