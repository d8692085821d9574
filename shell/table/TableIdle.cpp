/*
 * Queues table-changing actions until mouse tracking ends, then runs them in order through
 * RunWaitingTableActions.
 */
#include "shell/table/TableIdle.h"

#include <vector>

#include "rendering/TableState.h"

namespace {
std::vector<std::function<void()>> sWaiting;
}

bool TableIsIdle() { return gMouseTrackingMode == kTrackNothing; }

void WhenTableIdle(std::function<void()> action) {
    // Runs at once only with an empty queue, so a new action never overtakes one already waiting.
    if (TableIsIdle() && sWaiting.empty()) {
        action();
        return;
    }
    sWaiting.push_back(std::move(action));
}

void RunWaitingTableActions() {
    // In order; an action that starts a tracking leaves the rest waiting.
    while (TableIsIdle() && !sWaiting.empty()) {
        // Taken off the queue before it runs, so an action that queues another never meets itself
        // in the queue.
        std::function<void()> next = std::move(sWaiting.front());
        sWaiting.erase(sWaiting.begin());
        next();
    }
}
