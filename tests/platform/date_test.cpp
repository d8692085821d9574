/*
 * Checks how WEXDate converts between broken-down fields and a seconds count. Make fills the
 * fields and calls SetFromYMDHMS, which normalises values out of range and sets seconds and
 * weekday. SetFromSeconds works the other way, and Get reads the clock. Weekday counts from 1 for
 * Sunday to 7 for Saturday.
 */
#include "platform/WEXDate.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Every test program runs with TZ=UTC (tests/support/TestHome.cpp).
WEXDate Make(int y, int mo, int d, int h, int mi, int s) {
    WEXDate date;
    date.year = y;
    date.month = mo;
    date.day = d;
    date.hour = h;
    date.minute = mi;
    date.second = s;
    // Normalising happens here, so the fields read back may differ from the ones set.
    date.SetFromYMDHMS();
    return date;
}

// Each case gives the input fields, then the expected normalised fields and weekday; for example
// 2001-12-31 23:59:60 carries one minute into the hour, day, month and year, giving 2002-01-01
// 00:00:00.
TEST(Date, OutOfRangeFieldsRollOver) {
    struct Case {
        int y, mo, d, h, mi, s;
        int year, month, day, hour, minute, second, weekday;
    } cases[] = {
        {1999, 13, 1, 0, 0, 0, 2000, 1, 1, 0, 0, 0, 7},      // month 13: January, a Saturday
        {2000, 2, 30, 0, 0, 0, 2000, 3, 1, 0, 0, 0, 4},      // leap year February
        {2001, 12, 31, 23, 59, 60, 2002, 1, 1, 0, 0, 0, 3},  // second 60 rolls everything
        {2024, 1, 0, 0, 0, 0, 2023, 12, 31, 0, 0, 0, 1},     // day 0: the day before, a Sunday
    };
    for (const Case &c : cases) {
        WEXDate date = Make(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(date.hour, c.hour);
        EXPECT_EQ(date.minute, c.minute);
        EXPECT_EQ(date.second, c.second);
        EXPECT_EQ(date.weekday, c.weekday) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(Date, SecondsAndFieldsAgree) {
    WEXDate date = Make(2000, 1, 1, 0, 0, 0);
    // 946684800 is the Unix time of 2000-01-01 00:00:00, and it matches only because the programs
    // run with TZ=UTC.
    EXPECT_EQ(date.seconds, 946684800L);
    WEXDate back;
    // One day plus 3661 seconds (1 h, 1 min, 1 s) later, which is 2000-01-02 01:01:01.
    back.seconds = 946684800L + 86400 + 3661;
    back.SetFromSeconds();
    EXPECT_EQ(back.year, 2000);
    EXPECT_EQ(back.day, 2);
    EXPECT_EQ(back.hour, 1);
    EXPECT_EQ(back.minute, 1);
    EXPECT_EQ(back.second, 1);
    EXPECT_EQ(back.weekday, 1);  // Sunday
}

TEST(Date, GetIsNow) {
    time_t before = time(nullptr);
    WEXDate now;
    now.Get();
    // Reading time() before and after Get allows for the clock ticking during the call.
    EXPECT_GE(now.seconds, static_cast<long>(before));
    EXPECT_LE(now.seconds, static_cast<long>(time(nullptr)));
    EXPECT_GE(now.year, 2024);
}

}  // namespace
