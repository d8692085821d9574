#include "platform/WEXDate.h"

#include <ctime>

#include "platform/WEXApp.h"

void WEXDate::Get() {
    seconds = GetEpochSeconds();
    SetFromSeconds();
}

void WEXDate::SetFromYMDHMS() {
    struct tm fields = {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;  // the library decides whether summer time applies
    // mktime normalises out-of-range fields, so month 13 of a year becomes January of the next.
    seconds = static_cast<long>(mktime(&fields));
    SetFromSeconds();
}

void WEXDate::SetFromSeconds() {
    time_t when = static_cast<time_t>(seconds);
    struct tm fields;
    // If conversion fails, the calendar fields keep their old values.
    if (!localtime_r(&when, &fields))
        return;
    year = static_cast<short>(fields.tm_year + 1900);
    month = static_cast<short>(fields.tm_mon + 1);
    day = static_cast<short>(fields.tm_mday);
    hour = static_cast<short>(fields.tm_hour);
    minute = static_cast<short>(fields.tm_min);
    second = static_cast<short>(fields.tm_sec);
    weekday = static_cast<short>(fields.tm_wday + 1);
}
