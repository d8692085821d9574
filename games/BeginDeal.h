// How every deal begins, for the game flow, the search, the benchmarks and
// the tests alike.
#pragma once

class CGame;

// Makes `game` the current game and sets it up: lays the table out and deals
// (or, when `restoring`, reads the saved game) with undo recording off, then
// starts the deal's clock; `restart` marks a deal played again from its start.
// The undo history then starts afresh, unless the caller keeps it
// (`startUndoHistory` false) to manage it itself.
void BeginDeal(CGame &game, unsigned char restoring = 0, unsigned char restart = 0, bool startUndoHistory = true);
