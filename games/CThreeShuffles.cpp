/*
 * Sets up, deals, lays out and plays Three Shuffles: pile 1 is a deck that counts its redeals,
 * piles 2 to 17 are the fans and piles 18 to 21 are the foundations, and a draw button stands
 * above the deck. DoRedeal gathers the fans into the deck and then calls Deal, which shuffles,
 * deals and makes the draw available again. The button's DoTheDraw turns on cheat mode with
 * counting off, and CheatClick spends the draw and restores both flags. The redeal count and the
 * draw flag are kept through SaveGame and ReadGame.
 */
#include "games/CThreeShuffles.h"

#include <algorithm>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/LimitedStock.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"

namespace {

// The top of the draw button's card-sized place, a little above the deck.
short DrawButtonTop() { return static_cast<short>((gWindowHeight - gCardHeight) / 2 - 0.75 * gCardHeight); }

}  // namespace

void CDrawButton::DoCommand() {
    if (auto *game = dynamic_cast<CThreeShuffles *>(gGame))
        game->DoTheDraw();
}

void CDrawButton::Move() {
    const unsigned char wasVisible = fVisible;
    const short left = static_cast<short>(gCardWidth / 3);
    const short top = DrawButtonTop();
    // Hide runs only when the left edge is unchanged. When a new card width has moved it, only the
    // visible flag is cleared. The button is shown at its new place if it was visible before.
    if (left == fRect.left)
        Hide();
    else
        fVisible = 0;
    fRect.Set(left, top, static_cast<short>(left + gCardWidth), static_cast<short>(top + gCardHeight));
    if (wasVisible)
        Show();
}

void CThreeShuffles::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    auto *deck = new CDeckWithLimitedRedeal;
    deck->fRedealsLeft = kRedeals;
    fPiles[1] = deck;
    for (short p = kFirstFan; p <= kLastFan; p++)
        fPiles[p] = new CNoEmptyPlayPile;
    for (short suit = 1; suit <= 4; suit++)
        fPiles[kFirstFoundationPile - 1 + suit] = NewFoundation(1, suit);
    FinishSetUp(this, kHeader, restoring, [this, deck] {
        // The deck holds everything but the aces.
        for (short suit = 1; suit <= 4; suit++)
            for (short value = 2; value <= 13; value++)
                deck->AddNewCard(value, suit, 0, 0);
        fUnused = 0;
    });
    // A restored game whose draw is unused gets its button back.
    if (fDrawAvailable)
        fDrawButton.Show();
}

void CThreeShuffles::Deal() {
    // Every deal and redeal makes the draw available again.
    fDrawAvailable = 1;
    fDrawButton.Show();
    gDrawView = gOffscreen1;
    CPile *deck = Pile(1);
    deck->Shuffle();
    DrawAllPiles();
    // Only the first deal finds the foundations empty and lays the aces on them; on a redeal each
    // foundation already holds at least its ace.
    if (Pile(kFirstFoundationPile)->GetNumberOfCards() == 0)
        for (short suit = 1; suit <= 4; suit++) {
            CPile *foundation = Pile(static_cast<short>(kFirstFoundationPile - 1 + suit));
            foundation->AddNewCard(1, suit, 1, 1);
            foundation->CopyFromOffscreen1();
        }
    // Three to a fan in fan order, as long as the deck lasts.
    for (short fan = kFirstFan; fan <= kLastFan; fan++)
        for (short i = 0; i < 3 && deck->GetNumberOfCards() > 0; i++)
            DealCardTo(fan, 1);
    // The first deal fills all sixteen fans with the 48 cards. A redeal of, say, 20 cards gives
    // fans 2 to 7 three each, fan 8 two, and leaves fans 9 to 17 empty.
    CAutoPlayAlwaysGame::Deal();
}

void CThreeShuffles::Draw() {
    CGame::Draw();
    // The button shows only while the draw is unused, and a hidden one is shown again here.
    if (!fDrawAvailable)
        return;
    if (fDrawButton.IsVisibile())
        fDrawButton.Draw();
    else
        fDrawButton.Show();
}

void CThreeShuffles::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short a = static_cast<short>(cw / 3);
    const short f = static_cast<short>(2 * cw / 5);  // the fan spread
    const short s = static_cast<short>(cw + 4 * f);  // from one fan to the next
    const short r = static_cast<short>(ch / 6);      // between fan rows
    const short q = static_cast<short>(ch / 4);

    fDrawButton.IButton(kDrawPicture);
    // The deck lies at the left middle, below the draw button's place.
    const short deckTop = static_cast<short>(std::max((H - ch) / 2, DrawButtonTop() + ch));
    WEXRect rect(a, deckTop, static_cast<short>(a + cw), static_cast<short>(deckTop + ch));
    Pile(1)->SetPileRects(&rect, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    // Four rows of four fans below the foundations; the rows close up where
    // four of them would not fit above the table's bottom.
    const short X = static_cast<short>(a + cw + (W - a - cw - 4 * s) / 2);
    // Y centres the foundation row and four fan rows but never rises above q + ch. rowStep then
    // shrinks so the fourth row ends by H. With H 500, ch 96, q 24 and r 16, Y = max(94, 120) =
    // 120 and rowStep = min(112, 94) = 94, so the rows overlap.
    const short Y = static_cast<short>(std::max(q + ch + (H - q - 5 * ch - 3 * r) / 2, q + ch));
    const short rowStep = static_cast<short>(std::min(ch + r, (H - Y - ch) / 3));
    for (short j = 1; j <= 4; j++)
        for (short k = 1; k <= 4; k++) {
            const short left = static_cast<short>(X + (k - 1) * s);
            const short top = static_cast<short>(Y + (j - 1) * rowStep);
            rect.Set(left, top, static_cast<short>(left + cw), static_cast<short>(top + ch));
            // Fans are numbered row by row, so the top row holds piles 2 to 5.
            CPile *fan = Pile(static_cast<short>(kFirstFan + 4 * (j - 1) + k - 1));
            fan->SetPileRects(&rect, f, 0, 48, first);
            fan->SetPileBoundaries(f, 0, 4, 0);
        }

    const short left = static_cast<short>((W - 4 * cw - 15) / 2);
    for (short k = 0; k < 4; k++) {
        const short l = static_cast<short>(left + k * (cw + 5));
        rect.Set(l, q, static_cast<short>(l + cw), static_cast<short>(q + ch));
        Pile(static_cast<short>(kFirstFoundationPile + k))->SetPileRects(&rect, 0, 0, 13, first);
        Pile(static_cast<short>(kFirstFoundationPile + k))->SetPileBoundaries(0, 0, 0, 0);
    }
}

bool CThreeShuffles::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Only the top card of a fan moves.
    if (!from || !to || !IsFan(fromPile) || fromCard < 1 || fromCard != from->GetNumberOfCards() ||
        toCard != to->GetNumberOfCards() || toPile == fromPile)
        return false;
    short fv, fs, tv, ts;
    from->GetCardInfo(fromCard, &fv, &fs);
    to->GetCardInfo(toCard, &tv, &ts);
    // For example, the 7 of hearts goes on the 8 of hearts.
    if (IsFan(toPile))
        return toCard > 0 && fs == ts && fv == tv - 1;  // an emptied fan stays empty
    if (toPile >= kFirstFoundationPile && toPile < kFirstFoundationPile + 4)
        return fs == ts && fv == tv + 1;  // an empty foundation names its suit, value 0
    return false;
}

void CThreeShuffles::Click(WEXPoint pt) {
    if (fDrawButton.PtInButton(pt)) {
        fDrawButton.TrackButtonPress();
        return;
    }
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // Only a fan's top card is dragged; a covered one goes to PopUpCard. The deck responds only
    // while a redeal is left.
    if (IsFan(pile) && card > 0) {
        if (card == Pile(pile)->GetNumberOfCards())
            TrackCardDrag(pile, card);
        else
            Pile(pile)->PopUpCard(card);
    } else if (pile == 1 && LimitedDeck(this)->fRedealsLeft > 0) {
        if (Pile(1)->TrackMouse(card))
            DoRedeal(0);
    }
}

bool CThreeShuffles::HistoryReachesTheDeal() { return LimitedDeck(this)->fRedealsLeft == kRedeals && fDrawAvailable; }

void CThreeShuffles::FlipDeck(unsigned char animate) {
    if (LimitedDeck(this)->fRedealsLeft <= 0)
        return;
    if (animate == 1)
        FlashDeck();
    DoRedeal(0);
}

void CThreeShuffles::DoRedeal(unsigned char) {
    gDrawView = gOffscreen1;
    CPile *deck = Pile(1);
    // The count drops without a check, so callers make sure a redeal is left first: Click and
    // FlipDeck test it, and CheatClick sets it to 1.
    LimitedDeck(this)->fRedealsLeft--;
    for (short fan = kFirstFan; fan <= kLastFan; fan++) {
        CPile *p = Pile(fan);
        while (p->GetNumberOfCards() > 0) {
            const short top = p->GetNumberOfCards();
            short value, suit;
            p->RemoveTopCard(&value, &suit, 1, 1);
            p->CopyCardFromOffscreen1(top);
            deck->AddNewCard(value, suit, 0, 1);
            deck->CopyFromOffscreen1();
        }
        p->CheckForAdjustment();
    }
    // Deal shuffles the gathered cards and makes the draw available again.
    Deal();
    // A redeal cannot be undone.
    gUndoManager.IUndoManager();
    gMovedACard = 1;
}

void CThreeShuffles::DoTheDraw() {
    gCountCheat = 0;
    gCheatMode = 1;
}

void CThreeShuffles::CheatClick(WEXPoint pt) {
    const unsigned char countedAtEntry = gCountCheat;
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    CDeckWithLimitedRedeal *deck = LimitedDeck(this);
    // With counting on, a click on the empty deck after both redeals gives one extra redeal
    // through CheatOnTheDeck. The count is raised to 1 only so that DoRedeal can spend it, and it
    // ends at 0.
    if (countedAtEntry == 1 && pile == 1 && deck->GetNumberOfCards() == 0 && deck->fRedealsLeft == 0) {
        CheatOnTheDeck(this, 0, true, [this, deck] {
            deck->fRedealsLeft = 1;
            DoRedeal(0);
            deck->fRedealsLeft = 0;
        });
    } else {
        // A covered card pulled to its top; through the draw it is not counted.
        CGame::CheatClick(pt);
    }
    // If the click came through the draw and the cheat handling left counting on, the draw is
    // spent for this deal.
    if (countedAtEntry == 0 && gCountCheat == 1) {
        fDrawAvailable = 0;
        fDrawButton.Hide();
    }
    gCheatMode = 0;
    gCountCheat = 1;
    if (gAutoPlayUpOn)
        ForcedAutoPlay();
}

void CThreeShuffles::SaveGame() {
    gSavedGame.fGameShort5684 = LimitedDeck(this)->fRedealsLeft;
    gSavedGame.fGameShort5686 = fDrawAvailable;
    CGame::SaveGame();
}

void CThreeShuffles::ReadGame() {
    // Restored values are held to 0 to kRedeals, and the draw flag, taken from the low byte, to 0
    // or 1.
    LimitedDeck(this)->fRedealsLeft = ClampStored(gSavedGame.fGameShort5684, 0, kRedeals);
    fDrawAvailable = static_cast<unsigned char>(ClampStored(gSavedGame.fGameShort5686 & 0xFF, 0, 1));
    CGame::ReadGame();
}
