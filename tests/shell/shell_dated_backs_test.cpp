// Dated card backs, Friday the 13th and the special player names, on any
// date through the replaceable clock.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/WEXApp.h"
#include "platform/WEXDate.h"
#include "rendering/FlyingCards.h"
#include "rendering/TableState.h"
#include "shell/players/CPlayer.h"
#include "shell/players/DatedCardBacks.h"
#include "shell/players/Players.h"

namespace {

long sNow = 0;

// Noon of that local day: no time zone puts it on another date.
void StandOn(int year, int month, int day) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    sNow = static_cast<long>(mktime(&t));
    SetEpochClock([] { return sNow; });
}

class DatedBacks : public ::testing::Test {
protected:
    void SetUp() override {
        player.IPlayer("Ann");
        gPlayer = &player;
    }
    void TearDown() override {
        gPlayer = nullptr;
        SetEpochClock(nullptr);
    }
    CPlayer player;
};

TEST_F(DatedBacks, BacksByDateAndName) {
    struct Case {
        int year, month, day;
        const char *name;
        short back;  // 0: none
        unsigned char friday13;
        // clang-format off
    } const cases[] = {
        {2026, 4, 1, "Ann", 30000, 0},
        {2026, 12, 25, "Ann", 25006, 0},
        {2026, 10, 31, "Ann", 25000, 0},
        {2024, 1, 15, "Ann", 25001, 0},  // January 2024 starts on a Monday: the third is the 15th
        {2024, 1, 14, "Ann", 0, 0},
        {2030, 1, 21, "Ann", 25001, 0},  // January 2030 starts on a Tuesday: the 21st
        {2024, 11, 28, "Ann", 25013, 0},  // November 2024 starts on a Friday
        {2024, 11, 21, "Ann", 0, 0},
        {2025, 5, 11, "Ann", 25003, 0},   // the second Sunday of May
        {2025, 6, 15, "Ann", 25004, 0},   // the third Sunday of June
        {2025, 9, 1, "Ann", 25011, 0},    // the first Monday of September
        {2026, 2, 13, "Ann", 0, 1},       // a Friday the 13th
        {2026, 3, 13, "Ann", 0, 1},
        {2026, 3, 17, "Ann", 25007, 0},
        {2026, 8, 13, "Ann", 0, 0},       // a Thursday; and no rule in August
        {2026, 8, 10, "Luna", 30002, 0},
        {2026, 8, 10, "Stella", 30001, 0},
        {2026, 8, 10, "Flora", 30003, 0},
        {2026, 8, 10, "Cerise", 30004, 0},
        {2026, 8, 10, "luna", 0, 0},
        {2026, 12, 25, "Luna", 25006, 0},  // a date wins over a name
        {2026, 2, 13, "Luna", 30002, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        StandOn(c.year, c.month, c.day);
        player.IPlayer(c.name);
        gFridayThe13th = 7;
        short back = -1;
        const bool found = CheckForCardBackEasterEgg(&back);
        const std::string when =
            std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + " " + c.name;
        EXPECT_EQ(found, c.back != 0) << when;
        EXPECT_EQ(back, c.back ? c.back : -1) << when;
        EXPECT_EQ(gFridayThe13th, c.friday13) << when;
    }
}

TEST_F(DatedBacks, NthWeekdayOfTheCurrentMonth) {
    StandOn(2026, 11, 3);  // November 2026 starts on a Sunday
    EXPECT_EQ(CalculateDay(11, 1, 1), 1);
    EXPECT_EQ(CalculateDay(11, 5, 4), 26);
    EXPECT_EQ(CalculateDay(1, 2, 3), 16);  // the month argument is not used
    WEXDate today;
    today.Get();
    EXPECT_EQ(today.year, 2026);
    EXPECT_EQ(today.day, 3);
    EXPECT_EQ(GetRandSeed(), static_cast<unsigned>(sNow));
}

TEST_F(DatedBacks, CrazyFacesFollowThePlayerAtTheNextDeal) {
    gCrazyWeaselEasterEggOn = 1;
    CheckForWeaselEasterEgg();
    EXPECT_EQ(gCrazyWeaselEasterEggReady, 1);
    CheckForWeaselEasterEgg();
    EXPECT_EQ(gCrazyWeaselEasterEggReady, 1);
    gCrazyWeaselEasterEggOn = 0;
    CheckForWeaselEasterEgg();
    EXPECT_EQ(gCrazyWeaselEasterEggReady, 0);
}

}  // namespace
