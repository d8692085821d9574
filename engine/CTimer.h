// The play clock: runs while the player is active and adds each running
// period to the current player's time for the deal.
#pragma once

class CTimer {
public:
    CTimer();
    ~CTimer();

    void ITimer();
    void Reset();  // activity: a key or a button was pressed
    void Check();  // stops the clock after more than 5 idle seconds
    void Stop();
    bool IsItOn() const { return fOn != 0; }

    // Seconds since the epoch; tests replace the clock, nullptr restores it.
    typedef long long (*Clock)();
    static long long Now();
    static void SetClock(Clock clock);

    unsigned char fOn = 0;
    long long fLastActivity = 0;  // seconds since the epoch
};

extern CTimer gTimer;
