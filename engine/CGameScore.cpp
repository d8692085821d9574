// The score: cards on the foundations by default, higher is better, shown
// in a sunken box of three digit pictures.
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

namespace {

// Digit d is drawn from picture ID kDigitPictures + d, so kMinus loads 10013; kBlank is never
// loaded.
constexpr short kDigitPictures = 10000;
constexpr short kMinus = 13;
constexpr short kBlank = 11;
// Cells are kCellStep apart and each picture is centred in kCellWidth: one 15 wide is shifted (25
// - 15) / 2 = 5.
constexpr short kCellStep = 26;
constexpr short kCellWidth = 25;

}  // namespace

// Only piles in the foundation range count, and missing ones add nothing.
short CGame::Score() {
    short total = 0;
    for (short f = fFirstFoundation; f < fFirstFoundation + fNumFoundations; f++)
        if (CPile *pile = Pile(f))
            total = static_cast<short>(total + pile->GetNumberOfCards());
    return total;
}

// A tie is not better.
bool CGame::IsScoreBetter(short a, short b) { return a > b; }

void CGame::DrawScore() {
    // Nothing is drawn unless the player shows the score or the game always shows it.
    if (!gShowScore && !fTraits.scoreAlwaysShown)
        return;
    gDrawView = gOffscreen1;
    // A cheated deal shows the player's last fair score.
    gScoreToDraw = fCheated ? gServices().LastFairScore(Score()) : Score();
    IssueDrawing(gDrawView, kDrawScore);
}

// The box spans gScoreLeft - 3 to gScoreLeft + 87 and gScoreTop - 3 to gScoreTop + 43, 90 by 46;
// it is erased, filled white 4 inside its edge, then given its sunken frame before the digits go
// in.
void CGame::ReallyDrawScore(short score) {
    WEXView *view = gDrawView;
    const WEXRect box(static_cast<short>(gScoreLeft - 3), static_cast<short>(gScoreTop - 3),
                      static_cast<short>(gScoreLeft + 87), static_cast<short>(gScoreTop + 43));
    WEXRect inside = box;
    inside.Inset(4, 4);
    gSrcRect = box;
    IssueDrawing(view, kErase);
    gDestRect = inside;
    IssueDrawing(view, kPaintWhite);
    gDestRect = box;
    IssueDrawing(view, kDrawScoreIndentation);
    // The digits are clipped to the white inside.
    gNewMask.Set(&inside);
    IssueDrawing(view, kSetNewMask);
    WEXPoint cell;
    cell.Set(gScoreLeft, gScoreTop);
    DrawScoreDigits(score, cell);
    CopyToWindow(kCopyFromOffscreen1, box);
    // The mask is restored after the copy so later drawing is no longer clipped to the score's
    // inside.
    IssueDrawing(view, kRestoreMask);
    // HiliteScore works from this rectangle, so the score must have been drawn here first.
    gScoreRect = box;
}

// Paints the inside dark gray, sets the foreground back to black and redraws gScoreToDraw, the
// value DrawScore last chose, with no mask set.
void CGame::HiliteScore() {
    gDrawView = gOffscreen1;
    WEXRect inside = gScoreRect;
    inside.Inset(4, 4);
    if (gDrawView)
        gDrawView->SetForeColor(&gMyDarkGrayColor);
    gSrcRect = inside;
    IssueDrawing(gDrawView, kPaintRect);
    if (gDrawView)
        gDrawView->SetForeColor(&gMyBlackColor);
    WEXPoint cell;
    cell.Set(static_cast<short>(gScoreRect.left + 4), static_cast<short>(gScoreRect.top + 4));
    DrawScoreDigits(gScoreToDraw, cell);
    CopyToWindow(kCopyFromOffscreen1, gScoreRect);
}

// Three cells with leading zeros blank and the units always shown. For -42 the hundreds cell is
// blank, the minus lands in it just left of the tens cell, then 4 and 2 follow; for -123 the minus
// falls one step left of the first cell.
void CGame::DrawScoreDigits(short score, WEXPoint cell) {
    // The minus sign stands in the cell before the first digit shown.
    bool negative = score < 0;
    auto minusFirst = [&]() {
        if (!negative)
            return;
        WEXPoint before = cell;
        before.h = static_cast<short>(before.h - kCellStep);
        DrawDigit(kMinus, before);
        // Cleared so the sign is drawn only once.
        negative = false;
    };
    int s = std::abs(static_cast<int>(score));
    const short hundreds = static_cast<short>(s / 100);
    if (hundreds != 0) {
        minusFirst();
        DrawDigit(hundreds, cell);
    } else {
        DrawDigit(kBlank, cell);
    }
    cell.h = static_cast<short>(cell.h + kCellStep);
    s %= 100;
    const short tens = static_cast<short>(s / 10);
    if (hundreds != 0 || tens != 0) {
        minusFirst();
        DrawDigit(tens, cell);
    } else {
        DrawDigit(kBlank, cell);
    }
    cell.h = static_cast<short>(cell.h + kCellStep);
    minusFirst();
    DrawDigit(static_cast<short>(s % 10), cell);
}

void CGame::DrawDigit(short digit, WEXPoint cell) {
    if (digit == kBlank)
        return;
    WEXImage picture;
    // Each call loads its own picture and disposes of it before returning.
    picture.Load(32, static_cast<short>(kDigitPictures + digit));
    // A picture that did not load leaves its cell empty, whether or not the
    // load recorded an error.
    if (gErrorCode || !picture.pixmap) {
        VDebugStr("Error drawing digit. Error #%d", gErrorCode);
        ClearErrorCode();
        picture.DisposeBits();
        return;
    }
    const short width = picture.bounds.Width(), height = picture.bounds.Height();
    WEXRect r(0, 0, width, height);
    // Only the width is centred; the top stays at cell.v.
    r.Offset(static_cast<short>(cell.h + (kCellWidth - width) / 2), cell.v);
    WEXRect whole = picture.bounds;
    if (gDrawView)
        gDrawView->Draw(&picture, 3, &whole, &r);
    picture.DisposeBits();
}
