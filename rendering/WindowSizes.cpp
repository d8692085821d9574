/*
 * Keeps the seven window sizes (table and card dimensions, column spacing, label), indexed 1..7.
 * Sizes outside that range give null, a zero point, spacing 33, or no change to the globals.
 */
#include "rendering/WindowSizes.h"

#include <cstdlib>

namespace {
// clang-format off
const WindowSizeInfo kSizes[7] = {
    {508, 302, 38, 53, 14, "512 x 342"},     {636, 340, 48, 68, 16, "640 x 400"},
    {636, 400, 48, 68, 16, "640 x 480"},     {800, 500, 56, 80, 18, "800 x 600"},
    {1000, 625, 72, 100, 23, "1024 x 768"},  {1210, 740, 90, 125, 26, "1280 x 1024"},
    {1460, 850, 108, 150, 33, "1600 x 1200"},
};
// clang-format on
}  // namespace

const WindowSizeInfo *WindowSizeRow(short size) { return size >= 1 && size <= 7 ? &kSizes[size - 1] : nullptr; }

// Picks the least summed width and height difference. Only a strictly smaller distance replaces
// the best, so ties keep the smaller size. For 640 x 380, size 2 is 4 + 40 = 44 away and size 3 is
// 4 + 20 = 24 away, so size 3 wins.
short GetClosestSize(short width, short height) {
    short best = 1;
    int bestDistance = -1;
    for (short s = 1; s <= 7; s++) {
        int d = std::abs(width - kSizes[s - 1].tableWidth) + std::abs(height - kSizes[s - 1].tableHeight);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

WEXPoint DimensionsOfWindowSize(short size) {
    const WindowSizeInfo *row = WindowSizeRow(size);
    WEXPoint p;
    p.Set(0, 0);
    if (row)
        p.Set(row->tableWidth, row->tableHeight);
    return p;
}

void CalculatePerfectDocumentSize(int screen[4], WEXRect *result, short *size) {
    int width = screen[2] - screen[0];
    int height = screen[3] - screen[1];
    short chosen = 1;
    // Tries the largest size first and stops at the first that fits. Size 1 is chosen when nothing
    // from 2 up fits, even if size 1 exceeds the screen.
    for (short s = 7; s >= 2; s--) {
        if (kSizes[s - 1].tableWidth <= width && kSizes[s - 1].tableHeight <= height) {
            chosen = s;
            break;
        }
    }
    *size = chosen;
    result->Set(0, 0, kSizes[chosen - 1].tableWidth, kSizes[chosen - 1].tableHeight);
}

short GetColumnSpacing() {
    const WindowSizeInfo *row = WindowSizeRow(gWindowSize);
    return row ? row->columnSpacing : 33;
}

void SetSizeGlobals() {
    const WindowSizeInfo *row = WindowSizeRow(gWindowSize);
    if (!row)
        return;
    gWindowWidth = row->tableWidth;
    gWindowHeight = row->tableHeight;
    gCardWidth = row->cardWidth;
    gCardHeight = row->cardHeight;
}
