// The play clock: runs while the player is active and adds each running
// period to the player's time for the deal.
#pragma once

class CTimer {
public:
    CTimer();
    ~CTimer();

    void ITimer();
    void Reset();
    void Check();
    void Stop();
    bool IsItOn() const { return fOn != 0; }

    unsigned char fOn = 0;
    int fLastActivity = 0;  // seconds since the epoch
};

extern CTimer gTimer;
