/*
 * Picks a card back from today's date or the current player's name, sets the Friday-the-13th flag,
 * and redraws the card faces when the crazy-faces flag changes. The date comes from WEXDate::Get.
 * WeekdayOf computes weekdays by arithmetic alone, and NthWeekday turns a weekday rule into a day
 * of the current month.
 */
#include "shell/players/DatedCardBacks.h"

#include <cstring>

#include "platform/WEXDate.h"
#include "rendering/CardsOffView.h"
#include "rendering/FlyingCards.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"
#include "shell/players/Players.h"

unsigned char gCrazyWeaselEasterEggReady = 0;

namespace {

constexpr short kSunday = 1, kMonday = 2, kThursday = 5, kFriday = 6;

// One back per rule: a fixed day, or the n-th weekday of the month (day 0).
struct DatedBack {
    short month, day, weekday, n, back;
};

// clang-format off
constexpr DatedBack kDatedBacks[] = {
    {1, 0, kMonday, 3, 25001},   {2, 14, 0, 0, 25002},         {2, 12, 0, 0, 25008},
    {2, 22, 0, 0, 25009},        {3, 17, 0, 0, 25007},         {4, 1, 0, 0, 30000},
    {4, 22, 0, 0, 25005},        {5, 0, kSunday, 2, 25003},    {5, 30, 0, 0, 25012},
    {6, 0, kSunday, 3, 25004},   {7, 4, 0, 0, 25010},          {9, 0, kMonday, 1, 25011},
    {10, 31, 0, 0, 25000},       {11, 0, kThursday, 4, 25013}, {12, 25, 0, 0, 25006},
};
// clang-format on

// Players whose own card back is shown on every day without a dated one.
struct SpecialName {
    const char *name;
    short back;
};
constexpr SpecialName kSpecialNames[] = {{"Stella", 30001}, {"Luna", 30002}, {"Flora", 30003}, {"Cerise", 30004}};

// Weekday (Sunday 1) by calendar arithmetic: no time zone or summer time involved.
short WeekdayOf(int year, int month, int day) {
    // January and February are counted with the previous year, so a leap day falls after them. For
    // a positive year the sum is non-negative, so the result is 1 to 7.
    static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        year -= 1;
    return static_cast<short>((year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7 + 1);
}

WEXDate Today() {
    WEXDate today;
    today.Get();
    return today;
}

// Finds the first day from 1 to 7 that has the weekday, then adds whole weeks. If day 1 is weekday
// 3, the second Sunday is 5 + 7 = 12. A weekday outside 1 to 7 gives 0, and 0 never matches a real
// day.
short NthWeekday(const WEXDate &today, short weekday, short n) {
    for (short d = 1; d <= 7; d++)
        if (WeekdayOf(today.year, today.month, d) == weekday)
            return static_cast<short>(d + 7 * (n - 1));
    return 0;
}

}  // namespace

// The month argument is ignored, and the current month is always used.
short CalculateDay(short, short weekday, short n) { return NthWeekday(Today(), weekday, n); }

bool CheckForCardBackEasterEgg(short *back) {
    const WEXDate today = Today();
    // The flag is set before any rule is checked, so it holds whether or not a back is found.
    gFridayThe13th = today.day == 13 && WeekdayOf(today.year, today.month, today.day) == kFriday;
    // Rules are tried in table order, and the first one matching today wins, ahead of any name.
    for (const DatedBack &rule : kDatedBacks) {
        if (rule.month != today.month)
            continue;
        const short day = rule.day ? rule.day : NthWeekday(today, rule.weekday, rule.n);
        if (day == today.day) {
            *back = rule.back;
            return true;
        }
    }
    if (!gPlayer)
        return false;
    // The name must match exactly, case included.
    for (const SpecialName &special : kSpecialNames)
        if (std::strcmp(gPlayer->fName, special.name) == 0) {
            *back = special.back;
            return true;
        }
    return false;
}

void CheckForWeaselEasterEgg() {
    // Only an exact 1 counts as on.
    const unsigned char on = gCrazyWeaselEasterEggOn == 1;
    if (on == gCrazyWeaselEasterEggReady)
        return;
    // The faces are redrawn before the new state is recorded. An unchanged state returns earlier
    // and draws nothing.
    if (gCardsOffView)
        gCardsOffView->Draw();
    gCrazyWeaselEasterEggReady = on;
}
