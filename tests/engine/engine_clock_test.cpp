// The play clock on a test clock: what it counts into the player's deal time
// through activity, idle checks, stops, a won deal and a missing player.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "rendering/ZAVServices.h"

namespace {

long long gSeconds = 0;
long long TestSeconds() { return gSeconds; }

// The current player's deal time, or none.
class PlayerServices : public ZAVServices {
public:
    int32_t *PlayerDealTime() override { return player ? &dealTime : nullptr; }
    int32_t dealTime = 0;
    bool player = true;
};

enum Op { kStart, kActivity, kCheck, kStop, kWin, kNoPlayer };

struct Step {
    long long at;
    Op op;
    bool on;        // the clock after the step
    long dealTime;  // the player's deal time after the step
};

struct Scenario {
    const char *what;
    std::vector<Step> steps;
};

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        CTimer::SetClock(TestSeconds);
        gGame = &game;
        services.dealTime = 0;
        services.player = true;
        InstallServices(&services);
        gGameWon = 0;
        gTimer.fOn = 0;
    }
    void TearDown() override {
        CTimer::SetClock(nullptr);
        gGame = nullptr;
        gGameWon = 0;
        InstallServices(nullptr);
    }
    void Run(const Scenario &s) {
        for (size_t i = 0; i < s.steps.size(); i++) {
            const Step &step = s.steps[i];
            gSeconds = step.at;
            switch (step.op) {
            case kStart:
                game.fStartTime = step.at;
                gTimer.ITimer();
                break;
            case kActivity: gTimer.Reset(); break;
            case kCheck: gTimer.Check(); break;
            case kStop: gTimer.Stop(); break;
            case kWin: gGameWon = 1; break;
            case kNoPlayer: services.player = false; break;
            }
            EXPECT_EQ(gTimer.IsItOn(), step.on) << s.what << ", step " << i;
            EXPECT_EQ(services.dealTime, step.dealTime) << s.what << ", step " << i;
        }
    }
    CGame game;
    PlayerServices services;
};

TEST_F(Clock, CountsOnlyTheActivePeriods) {
    // clang-format off
    const Scenario scenarios[] = {
        {"activity every 4 seconds keeps it on; the idle seconds up to the stop count",
         {{1000, kStart, true, 0}, {1004, kActivity, true, 0}, {1008, kActivity, true, 0},
          {1013, kCheck, true, 0}, {1014, kCheck, false, 14}}},
        {"a press after a stop starts a new period; the stopped time is not counted",
         {{1000, kStart, true, 0}, {1010, kStop, false, 10}, {1100, kActivity, true, 10},
          {1103, kCheck, true, 10}, {1107, kStop, false, 17}}},
        {"a focus loss stops it once",
         {{1000, kStart, true, 0}, {1030, kStop, false, 30}, {1040, kStop, false, 30}, {1050, kCheck, false, 30}}},
        {"a start time after now (the clock set back) counts nothing",
         {{1000, kStart, true, 0}, {990, kStop, false, 0}}},
        {"a won deal's clock is not stopped",
         {{1000, kStart, true, 0}, {1020, kWin, true, 0}, {1030, kStop, true, 0}, {1040, kCheck, true, 0}}},
        {"without a player nothing stops or counts",
         {{1000, kStart, true, 0}, {1001, kNoPlayer, true, 0}, {1020, kCheck, true, 0}, {1030, kStop, true, 0}}},
    };
    // clang-format on
    for (const Scenario &s : scenarios) {
        SetUp();
        Run(s);
    }
}

// A deal time from an old or damaged file may stand at its limit; a long
// period (a start time far back) is no smaller than the field.
TEST_F(Clock, TheDealTimeStopsAtItsLimit) {
    struct Case {
        int32_t stored;
        long long elapsed;
        int32_t after;
    } cases[] = {{INT32_MAX - 1, 6, INT32_MAX},
                 {INT32_MAX, 1, INT32_MAX},
                 {0, 3000000000LL, INT32_MAX},
                 {-2147483644, 6, -2147483638}};
    for (const Case &c : cases) {
        SetUp();
        services.dealTime = c.stored;
        game.fStartTime = 1000;
        gSeconds = 1000;
        gTimer.ITimer();
        gSeconds = 1000 + c.elapsed;
        gTimer.Stop();
        EXPECT_EQ(services.dealTime, c.after) << c.stored << " + " << c.elapsed;
    }
}

TEST_F(Clock, WithoutAGameTheClockRunsAndCountsNothing) {
    gGame = nullptr;
    gSeconds = 1000;
    gTimer.ITimer();
    gSeconds = 1100;
    gTimer.Check();
    gTimer.Stop();
    EXPECT_TRUE(gTimer.IsItOn());
    gTimer.fOn = 0;
    gTimer.Reset();  // no game to move the start of
    EXPECT_TRUE(gTimer.IsItOn());
    EXPECT_EQ(services.dealTime, 0);
}

}  // namespace
