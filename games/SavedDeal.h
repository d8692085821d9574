// Whether a stored deal in play is one the program takes up as it stands:
// the loader and the salvage of a damaged preferences file ask the same.
#pragma once

class WEXCodec;

// A 'save' record of the program's size whose name and game id are one game
// of the table, whose piles of that game hold its cards (each card of its
// decks once, or as many as the game keeps, none more often than its decks
// hold it), whose won flag is 0 or 1, and whose challenge flag is 0, or 1
// with the challenge file's path. What lies in piles the game lacks is never
// read.
bool SavedGameUsable(const WEXCodec &record);
