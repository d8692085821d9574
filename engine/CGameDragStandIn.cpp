// Stand-in until dragging exists: a drag starts and ends at once, with no move.
#include "engine/CGame.h"
#include "engine/DragState.h"

// Records where the drag began in gStartPile and gStartCard and reports success at once; the third
// argument is never written.
bool CGame::TrackCardDrag(short pile, short card, short *) {
    gStartPile = pile;
    gStartCard = card;
    return true;
}

// Same as TrackCardDrag for a run of cards: only the start pile and card are kept, and the third
// argument is never written.
bool CGame::TrackMultiCardDrag(short pile, short card, short *) {
    gStartPile = pile;
    gStartCard = card;
    return true;
}

void CGame::StartColorDragGraphics() {}
void CGame::StartColorMultiDragGraphics() {}
void CGame::MouseMovedColorDragGraphics() {}
void CGame::MouseMovedColorMultiDragGraphics() {}
void CGame::FinishColorDragGraphics() {}
void CGame::FinishColorMultiDragGraphics() {}
void CGame::FinishCardDrag() {}
void CGame::FinishMultiCardDrag() {}

// Only *chosen is written, set to 0; every other argument is ignored.
void CGame::DoWackyMove(short, short, WEXRect, short *, short *, unsigned char *chosen, WEXPoint) {
    *chosen = 0;
}
