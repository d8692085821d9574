// Move kinds and the animations they choose. The animations themselves are
// CGame members (DoAnimation, DoMultiCardAnimation and the ones they call,
// declared in CGame.h); each move passes one of these kinds.
#pragma once

enum MoveKind : short {
    kMoveNone = 0,         // nothing chosen: the card goes back
    kMoveDropped = 1,
    kMoveThrown = 2,
    kMoveShortReturn = 3,  // a flight kind only
    kMoveDoubleClick = 4,
    kMoveAutoPlay = 5,
    kMoveUndo = 6,
    kMoveRedo = 7,
    kMoveFromDeck = 9,     // turned from the deck; undo and redo of deck moves too
    kMoveTurnOver = 11     // turned over in place
};
