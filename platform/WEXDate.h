// A calendar date and time in local time, with its seconds since the epoch.
#pragma once

class WEXDate {
public:
    WEXDate() {}  // sets nothing
    virtual ~WEXDate() = default;

    void Get();             // now
    void SetFromYMDHMS();   // normalises the calendar fields (month 13 rolls over) and refills all
    void SetFromSeconds();  // calendar fields and weekday from seconds

    short year;   // four digits
    short month;  // 1 to 12
    short day;    // 1 to 31
    short hour;
    short minute;
    short second;
    short weekday;  // 1 to 7, Sunday 1
    long seconds;   // since the epoch
};
