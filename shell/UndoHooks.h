// What the shell asks of the undo history.
#pragma once

extern int gDoingUndo;  // 1 while a game initialises or the history replays moves

bool UndoEnabled();  // undo has a move to take back
void UndoLastMove();
void StartUndoHistory(unsigned char autoplayAtDeal);  // a new, empty history
unsigned char UndoAutoplayAtDeal();  // the autoplay option when the history began
void RewindUndoHistory();  // position 0, moves kept for redo
