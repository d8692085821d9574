// Puts two offscreens and a services object in the program's place (card
// drawing going to the first offscreen) and puts back what it found when it
// goes: the tables that play a game without the shell's window.
#pragma once

#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

class InstalledTable {
public:
    InstalledTable(ZAVOffscreen *off1, ZAVOffscreen *off2, ZAVServices *services)
        : oldOff1_(gOffscreen1),
          oldOff2_(gOffscreen2),
          oldDrawView_(gDrawView),
          oldServices_(InstallServices(services)) {
        gOffscreen1 = off1;
        gOffscreen2 = off2;
        gDrawView = gOffscreen1;
        gHiliteMode = 2;
        off1->bounds.Set(0, 0, 636, 400);
        off2->bounds.Set(0, 0, 636, 400);
    }
    ~InstalledTable() {
        gOffscreen1 = oldOff1_;
        gOffscreen2 = oldOff2_;
        gDrawView = oldDrawView_;
        InstallServices(oldServices_);
    }
    InstalledTable(const InstalledTable &) = delete;
    InstalledTable &operator=(const InstalledTable &) = delete;

private:
    ZAVOffscreen *oldOff1_;
    ZAVOffscreen *oldOff2_;
    WEXView *oldDrawView_;
    ZAVServices *oldServices_;
};
