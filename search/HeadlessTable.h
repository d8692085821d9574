// The table the search plays on: offscreens and a window that draw nothing,
// and quiet services, so a game deals and moves at no cost of drawing. It
// puts back the views and services it found when it goes.
#pragma once

#include "rendering/InstalledTable.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

class HeadlessTable {
public:
    HeadlessTable() = default;

    // An offscreen that drops each command as the executor would leave it.
    class Offscreen : public ZAVOffscreen {
    public:
        void Draw() override;
    };
    class Window : public WEXWindow {
    public:
        void Draw() override;
    };
    class Services : public ZAVServices {
    public:
        explicit Services(WEXWindow *window) : window_(window) {}
        WEXWindow *TableWindow() override { return window_; }
        bool Headless() override { return true; }

    private:
        WEXWindow *window_;
    };

    Offscreen off1, off2;
    Window window;

private:
    Services services_{&window};
    InstalledTable installed_{&off1, &off2, &services_};
};
