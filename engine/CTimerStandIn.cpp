// Stand-in until the play clock exists: it switches on and off and counts nothing.
#include "engine/CTimer.h"

CTimer gTimer;

CTimer::CTimer() {}
CTimer::~CTimer() {}
void CTimer::ITimer() { fOn = 1; }
void CTimer::Reset() { fOn = 1; }
void CTimer::Check() {}
void CTimer::Stop() { fOn = 0; }
