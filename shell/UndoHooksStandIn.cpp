// Stand-in until the undo history exists: there is nothing to undo (weak: the engine's definitions win).
#include "shell/UndoHooks.h"

__attribute__((weak)) int gDoingUndo = 0;

namespace {
unsigned char sAutoplayAtDeal = 0;
}  // namespace

bool UndoEnabled() { return false; }
void UndoLastMove() {}
void StartUndoHistory(unsigned char autoplayAtDeal) { sAutoplayAtDeal = autoplayAtDeal; }
unsigned char UndoAutoplayAtDeal() { return sAutoplayAtDeal; }
void RewindUndoHistory() {}
