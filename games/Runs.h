// The runs the games build: cards going down by one, in suit or in
// alternating colours.
#pragma once

class CPile;

// Card (v, s) goes on (tv, ts): one lower, and of the same suit (sameSuit)
// or of the other colour.
bool BuildsDown(short v, short s, short tv, short ts, bool sameSuit);

// Card `from` of the pile and every card above it are face up and go down
// by one, each card of the same suit as the one below it (sameSuit) or of
// the other colour.
bool IsDescendingRun(CPile *pile, short from, bool sameSuit);
