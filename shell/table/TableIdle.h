// Commands that change the piles (undo, redo, deck turns, deals, autoplay,
// cheat) wait while a drag or other tracking is under way: the dragged card's
// picture lies over the piles and would outlive the change.
#pragma once

#include <functional>

bool TableIsIdle();  // nothing tracked (mouse tracking mode 7)
// Runs the action now when the table is idle, else once the tracking ends.
void WhenTableIdle(std::function<void()> action);
void RunWaitingTableActions();  // at the end of a tracking and at each idle tick
