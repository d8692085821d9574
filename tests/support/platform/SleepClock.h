// A test clock that stands still until the thread sleeps: each sleep moves it
// on by the time asked for plus `lag` (the time drawing a step would take).
// Every sleep asked for is recorded. The real clock and sleep come back when
// it goes.
#pragma once

#include <vector>

#include "platform/WEXApp.h"

class SleepClock {
public:
    explicit SleepClock(unsigned start = 0) {
        now = start;
        lag = 0;
        sleeps.clear();
        SetFrameClock(Read);
        SetFrameSleep(Sleep);
    }
    ~SleepClock() {
        SetFrameClock(nullptr);
        SetFrameSleep(nullptr);
    }
    SleepClock(const SleepClock &) = delete;
    SleepClock &operator=(const SleepClock &) = delete;

    static unsigned Slept() {
        unsigned total = 0;
        for (unsigned s : sleeps)
            total += s;
        return total;
    }

    static inline unsigned now = 0;
    static inline unsigned lag = 0;
    static inline std::vector<unsigned> sleeps;

private:
    static unsigned Read() { return now; }
    static void Sleep(unsigned ms) {
        sleeps.push_back(ms);
        now += ms + lag;
    }
};
