// The kinds of move: how a card got where it goes. They choose a move's
// animation, and a card flight's duration and sound.
#pragma once

enum MoveKind : short {
    kMoveNone = 0,  // nothing chosen: the card goes back
    kMoveDropped = 1,
    kMoveThrown = 2,
    kMoveShortReturn = 3,  // a flight kind only
    kMoveDoubleClick = 4,
    kMoveAutoPlay = 5,
    kMoveUndo = 6,
    kMoveRedo = 7,
    kMoveFromDeck = 9,  // turned from the deck; undo and redo of deck moves too
    kMoveTurnOver = 11  // turned over in place
};
