/*
 * Caps rows at what fits: spacing 20, top 0, bottom 300 and card height 100 give 11 rows.
 */
#include "games/FanRows.h"

#include <algorithm>

#include "rendering/WindowSizes.h"

short RowsThatFit(short rows, short top, short bottom) {
    const short spacing = GetColumnSpacing();
    return static_cast<short>(std::min(rows, static_cast<short>(1 + (bottom - top - gCardHeight) / spacing)));
}
