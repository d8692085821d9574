#include "platform/WEXCursor.h"
#include "rendering/CardDrawing.h"
#include "rendering/TableState.h"

short gCursorIndex = 0;

namespace {

// Cursor of a hand: normal, counted cheat and uncounted cheat, each with its
// left-handed twin. The cheat arrow's left twin answers any nonzero hand.
short HandCursor(short normal, short leftNormal, short cheat, short leftCheat) {
    if (gCheatMode != 1)
        return gLeftHanded == 1 ? leftNormal : normal;
    if (gCountCheat == 1)
        return gLeftHanded == 1 ? leftCheat : cheat;
    return gLeftHanded ? kLeftCheatArrowCursor : kCheatArrowCursor;
}

}  // namespace

short OpenHandCursorId() {
    return HandCursor(kOpenHandCursor, kLeftOpenHandCursor, kCheatOpenHandCursor, kLeftCheatOpenHandCursor);
}

short ClosedHandCursorId() {
    return HandCursor(kClosedHandCursor, kLeftClosedHandCursor, kCheatClosedHandCursor, kLeftCheatClosedHandCursor);
}

void SetOpenHandCursor() { WEXShowCursor(OpenHandCursorId()); }

void SetClosedHandCursor() { WEXShowCursor(ClosedHandCursorId()); }

void MyShowArrowCursor() {
    if (gLeftHanded == 1)
        WEXShowCursor(kLeftArrowCursor);
    else
        WEXShowArrowCursor();
}

void NextCursor() {
    gCursorIndex = static_cast<short>((gCursorIndex + 1) % 8);
    WEXShowCursor(static_cast<short>(gCursorIndex + 1));
}
