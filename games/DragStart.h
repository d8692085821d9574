// The press that picks up cards in the games that move runs.
#pragma once

class CGame;

// A press on card `card` (above 0) of pile `pile`: the top card starts a
// card drag, a lower face-up card a drag of it with the cards above it; a
// face-down card starts nothing.
void StartDragAt(CGame *game, short pile, short card);
