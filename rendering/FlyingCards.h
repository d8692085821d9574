// Card flights: a card or a run flies along a cubic curve from its start to
// its target, drawn synchronously; Offscreen 1 is never changed.
#pragma once

#include "platform/WEXGeometry.h"

void FlyOneCard(short value, short suit, WEXRect *start, WEXRect *target, WEXPoint velocity, short kind);
// values and suits indexed 1..count; only the target's top-left corner is used.
void FlyPile(short count, short *values, short *suits, WEXRect *start, WEXRect *target, WEXPoint velocity,
             short spacing, short kind);
