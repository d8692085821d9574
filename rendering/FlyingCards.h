// Card flights: a card or a run flies along a cubic curve from its start to
// its target, drawn synchronously step by step through Offscreen 2 onto the
// table window. Offscreen 1 is never changed.
#pragma once

#include "platform/WEXGeometry.h"

// 1 on Friday the 13th (written by the shell's special dates): the card
// arrives with its start velocity instead of at rest.
extern unsigned char gFridayThe13th;

void FlyOneCard(short value, short suit, WEXRect *start, WEXRect *target, WEXPoint velocity, short kind);
// values and suits indexed 1..count; only the target's top-left corner is
// used. Kinds outside 0..7 fly nothing.
void FlyPile(short count, short *values, short *suits, WEXRect *start, WEXRect *target, WEXPoint velocity,
             short spacing, short kind);

// How long a flight of a kind lasts: its frame count at 60 frames a second.
short FlightFrames(short kind);
unsigned FlightDuration(short kind);  // milliseconds

// The cubic ((a t + b) t + c) t + d per axis from start to end with the start
// slope velocity (pixels per whole flight).
void SolveParametricCubicSpline(WEXPoint start, WEXPoint end, WEXPoint velocity, float *ha, float *hb, float *hc,
                                float *hd, float *va, float *vb, float *vc, float *vd);
float Cubic(float a, float b, float c, float d, float t);
// The card-sized rectangle at the curve's point for t.
void SmartInterpRect(float t, float ha, float hb, float hc, float hd, float va, float vb, float vc, float vd,
                     WEXRect *r);
void InterpPileRect(float t, float ha, float hb, float hc, float hd, float va, float vb, float vc, float vd,
                    short height, WEXRect *r);
// The run in the moving-pile view drawn into gDrawView with its first card at rect.
void DrawPileOfCards(short count, short spacing, WEXRect *rect);
