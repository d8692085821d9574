/*
 * Plays Montana on a 4 x 13 grid of spaces, piles 2 to 53 row by row, fed from a deck with limited
 * redeals on pile 1. Deal fills every empty space that no redeal keeps open and drops the aces at
 * once, so their places become the gaps. Moves carry a card from a space into a gap. After each
 * move, each Draw and each autoplay, UpdateSpaces paints the gaps that follow a king as dead.
 * DoRedeal gathers everything after each row's run back into the deck, marks one kept gap per row,
 * calls Deal and clears the undo history on both sides of it. fSettingUp holds off gap marking
 * while the table is filled, and the redeals left are what is saved and what HistoryReachesTheDeal
 * tests.
 */
#include "games/CMontana.h"

#include <algorithm>

#include "engine/CCardList.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "games/LimitedStock.h"
#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

// Reads the top card of a space; callers take value 0 as an empty space, which is how ValidMove
// and RunLength stop at gaps.
void CMontana::CardAt(short pile, short *value, short *suit) {
    Pile(pile)->GetCardInfo(Pile(pile)->GetNumberOfCards(), value, suit);
}

void CMontana::ITheGame(unsigned char restoring) {
    fDeadGaps = 0;
    // Stays set until FinishSetUp has run, so UpdateSpaces returns -1 instead of marking gaps on
    // half-built piles; the call at the end marks them once.
    fSettingUp = 1;
    SetHeader(this, kHeader);
    auto *deck = new CDeckWithLimitedRedeal;
    deck->fRedealsLeft = kRedeals;
    fPiles[1] = deck;
    // The 52 grid spaces, row after row: SpaceAt(1, 1) is 2 and SpaceAt(4, 13) is 53.
    for (short p = 2; p <= 53; p++)
        fPiles[p] = new CPile;
    FinishSetUp(this, kHeader, restoring, [this] { FillDeck(); });
    fSettingUp = 0;
    UpdateSpaces();
}

void CMontana::Deal() {
    gDrawView = gOffscreen1;
    CPile *deck = Pile(1);
    deck->Shuffle();
    DrawAllPiles();
    for (short p = 2; p <= 53; p++) {
        CPile *space = Pile(p);
        // Only empty spaces that a redeal has not kept open get a card, and dealing stops once the
        // deck is empty.
        if (space->GetNumberOfCards() != 0 || fKeptGap[p] || deck->GetNumberOfCards() == 0)
            continue;
        short value, suit;
        deck->RemoveTopCard(&value, &suit, 1, 0);
        deck->CopyFromOffscreen1();
        space->AddNewCard(value, suit, 1, value != 1);
        if (value == 1)  // the aces leave the game: their places are the gaps
            space->RemoveTopCard(&value, &suit, 0, 0);
        if (space->GetNumberOfCards() == 17)
            VDebugStr("what's up with the code in Montana?");
        space->Draw();
        space->CopyFromOffscreen1();
    }
    CGame::Deal();
}

void CMontana::Draw() {
    CGame::Draw();
    // Puts the dead-gap pictures back over what the base drawing just painted.
    UpdateSpaces();
}

void CMontana::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short size = gWindowSize;
    // Gaps between the cards; 3 across on the 1280 x 1024 table, where 4 would
    // push the grid past both edges.
    const short h = size <= 3 ? 1 : size == 6 ? 3 : 4;
    const short v = size <= 3 ? 2 : 3;
    // Centres 13 cards and 12 gaps; for example W 800, cw 50, h 4 gives (800 - 650 - 48) / 2 = 51.
    const short L = static_cast<short>((W - 13 * cw - 12 * h) / 2);
    const short gridTop = 60;
    for (short row = 1; row <= kRows; row++)
        for (short column = 1; column <= kColumns; column++) {
            const short left = static_cast<short>(L + (column - 1) * (h + cw));
            const short top = static_cast<short>(gridTop + (row - 1) * (v + ch));
            WEXRect r(left, top, static_cast<short>(left + cw), static_cast<short>(top + ch));
            CPile *space = Pile(SpaceAt(row, column));
            space->SetPileRects(&r, 0, 0, 1, first);
            space->SetPileBoundaries(0, 0, 0, 0);
        }

    const short T = static_cast<short>(gridTop + 4 * (ch + v));  // the line below the grid
    const short D = static_cast<short>((W - cw) / 2);
    // First guess: the deck roughly centred in the height left under the four rows; on larger
    // tables it is then kept from running past the window's bottom edge.
    short deckTop = static_cast<short>(4 * ch + gridTop + (H - 5 * ch - 5 * v) / 2 + (size == 2 ? ch / 2 : 0));
    if (size <= 3)
        // No room below the grid for a card: the deck goes above it, in the
        // band that holds only the buttons at the right, as low as the
        // table's top lets it (over the top row's lower edge where the band
        // is shorter than a card).
        deckTop = static_cast<short>(std::max(0, gridTop - ch));
    else
        deckTop = std::min(deckTop, static_cast<short>(H - ch));
    WEXRect r(D, deckTop, static_cast<short>(D + cw), static_cast<short>(deckTop + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    // The score needs a band 46 high under the grid; it is centred in that band and, taken as 90
    // wide, centred between the window's left edge and the deck: with D 375, (375 - 90) / 2 = 142.
    if (H - T >= 46) {
        fScoreLeft = static_cast<short>((D - 90) / 2);
        fScoreTop = static_cast<short>(T + (H - T - 46) / 2);
    } else {
        // No room below the grid: the score goes to the top left.
        fScoreLeft = 8;
        fScoreTop = 8;
    }
}

bool CMontana::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    // Only one card ever lies in a space, so the source must hold a card and fromCard must be that
    // card, and the target must be an empty space.
    if (!IsSpace(toPile) || !IsSpace(fromPile) || toPile == fromPile)
        return false;
    CPile *from = Pile(fromPile);
    if (from->GetNumberOfCards() < 1 || fromCard != from->GetNumberOfCards())
        return false;
    if (Pile(toPile)->GetNumberOfCards() != 0 || toCard != 0)
        return false;
    short value, suit;
    CardAt(fromPile, &value, &suit);
    // ColumnOf(2) is 1, as space 2 is row 1, column 1.
    if (ColumnOf(toPile) == 1)
        return value == 2;
    // The card on the gap's left, one lower and of the same suit; after a
    // king or another gap nothing fits.
    short leftValue, leftSuit;
    // The first column was handled above, so toPile - 1 is always the space on the left in the
    // same row.
    CardAt(static_cast<short>(toPile - 1), &leftValue, &leftSuit);
    return leftValue != 0 && leftSuit == suit && leftValue == value - 1;
}

bool CMontana::FindValidMove(short pile, short card, short *to, short *toIdx) {
    if (!IsSpace(pile) || card < 1 || card != Pile(pile)->GetNumberOfCards())
        return false;
    // Only a 2 can fit more than one gap, since every other card follows exactly one card.
    // Scanning down from 53 leaves the lowest-numbered gap, unlike SmartAutoPlay's pick.
    short choice = 0;
    for (short t = 53; t >= 2; t--)
        if (Pile(t)->GetNumberOfCards() == 0 && ValidMove(pile, card, t, 0))
            choice = t;  // the lowest-numbered gap wins
    if (choice == 0)
        return false;
    *to = choice;
    *toIdx = 1;
    return true;
}

void CMontana::HiliteAllMoves() {
    for (short i = 2; i <= 53; i++) {
        short to, toIdx;
        // Card 1 is the only card a space can hold, so FindValidMove's top-card check passes for
        // every filled space.
        if (Pile(i)->GetNumberOfCards() > 0 && FindValidMove(i, 1, &to, &toIdx))
            gTheCardList.AddEntry(i, 1, 10);
    }
    gTheCardList.HiliteEm();
}

void CMontana::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                        short kind) {
    CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
    // Any move can open or close a gap after a king, so the gap pictures are redrawn after each
    // one.
    UpdateSpaces();
}

void CMontana::SmartAutoPlay() {
    if (!gAutoPlayUpOn)
        return;
    bool moved = true;
    // Passes repeat until one moves nothing, because a move opens a gap that can let an earlier
    // space move on the next pass.
    while (moved) {
        moved = false;
        gServices().MusicIdle();
        for (short i = 2; i <= 53; i++) {
            if (Pile(i)->GetNumberOfCards() == 0)
                continue;
            short target = 0;
            for (short j = 2; j <= 53; j++)
                if (j != i && Pile(j)->GetNumberOfCards() == 0 && ValidMove(i, 1, j, 0))
                    target = j;  // the highest-numbered gap
            // This keeps the highest-numbered fitting gap, and IsMoveSafe decides whether that
            // move is played.
            if (target != 0 && IsMoveSafe(i, 1)) {
                DoForceMove(i, 1, target, 0, 0, 0, 5);
                moved = true;
            }
        }
    }
    // The moves may have made or filled gaps after kings.
    UpdateSpaces();
}

short CMontana::UpdateSpaces() {
    if (fSettingUp)
        return -1;
    gDrawView = gOffscreen1;
    // toPass counts the gaps just drawn dead. The row-major walk reaches exactly those next, so
    // they are skipped rather than repainted as plain places.
    short dead = 0, toPass = 0;
    for (short row = 1; row <= kRows; row++)
        for (short column = 1; column <= kColumns; column++) {
            CPile *space = Pile(SpaceAt(row, column));
            short value, suit;
            CardAt(SpaceAt(row, column), &value, &suit);
            if (value == 13) {
                // The gaps right after a king, in its row, are dead.
                for (short c = static_cast<short>(column + 1); c <= kColumns && c <= column + 4; c++) {
                    CPile *gap = Pile(SpaceAt(row, c));
                    if (gap->GetNumberOfCards() != 0)
                        break;
                    gap->GetPileRect(&gDestRect);
                    gPictID = kDeadGapPicture;
                    IssueDrawing(gDrawView, kDrawImage8);
                    gap->CopyFromOffscreen1();
                    dead++;
                    toPass++;
                }
            } else if (space->GetNumberOfCards() == 0) {
                if (toPass > 0) {
                    toPass--;  // just drawn dead
                } else {
                    space->Draw();
                    space->CopyFromOffscreen1();
                }
            }
        }
    fDeadGaps = dead;
    return dead;
}

// Paints every empty space plain, which takes the dead-gap pictures off before a redeal moves the
// cards.
void CMontana::EraseDeadSpaces() {
    gDrawView = gOffscreen1;
    for (short p = 2; p <= 53; p++)
        if (Pile(p)->GetNumberOfCards() == 0) {
            Pile(p)->Draw();
            Pile(p)->CopyFromOffscreen1();
        }
}

// Example: the 2, 3 and 4 of spades followed by a gap give 3; a row that starts with a 5 or with a
// gap gives 0. No card follows a king, so the result is at most 12.
short CMontana::RunLength(short row) {
    short value, suit;
    CardAt(SpaceAt(row, 1), &value, &suit);
    if (value != 2)
        return 0;
    short length = 1;
    while (length < kColumns) {
        short next, nextSuit;
        CardAt(SpaceAt(row, static_cast<short>(length + 1)), &next, &nextSuit);
        if (next != value + length || nextSuit != suit)
            break;
        length++;
    }
    return length;
}

void CMontana::DoRedeal(unsigned char) {
    gDrawView = gOffscreen1;
    EraseDeadSpaces();
    fSettingUp = 1;
    CDeckWithLimitedRedeal *deck = LimitedDeck(this);
    // Uses up one redeal and never goes below 0: with 0 left, max(0, 1) - 1 stays 0.
    deck->fRedealsLeft = static_cast<short>(std::max<short>(deck->fRedealsLeft, 1) - 1);
    // Every row keeps its run from a 2 in the first column; the rest is gathered.
    for (short row = 1; row <= kRows; row++) {
        // Starts just after the row's run, so the run stays; empty spaces there are redrawn and
        // every card goes into the deck.
        for (short column = static_cast<short>(RunLength(row) + 1); column <= kColumns; column++) {
            CPile *space = Pile(SpaceAt(row, column));
            if (space->GetNumberOfCards() == 0) {
                space->Draw();
                space->CopyFromOffscreen1();
                continue;
            }
            short value, suit;
            space->RemoveTopCard(&value, &suit, 0, 1);
            space->CopyFromOffscreen1();
            deck->AddNewCard(value, suit, 0, 1);
            deck->CopyFromOffscreen1();
        }
    }
    // Cleared before Deal, so no move made before the redeal can be undone across it.
    gUndoManager.IUndoManager();
    // One gap stays right after each kept run.
    for (short row = 1; row <= kRows; row++)
        fKeptGap[SpaceAt(row, static_cast<short>(std::min<short>(RunLength(row) + 1, kColumns)))] = true;
    Deal();
    // Cleared after Deal, so a later Deal fills every empty space again.
    for (bool &kept : fKeptGap)
        kept = false;
    // UpdateSpaces only draws once fSettingUp is off.
    fSettingUp = 0;
    UpdateSpaces();
    CGame::Deal();
    // A redeal cannot be undone, nor the autoplay that follows it; the deal
    // stays played, so giving it up still counts as a loss.
    gUndoManager.IUndoManager();
    gMovedACard = 1;
}

void CMontana::Click(WEXPoint pt) {
    gDrawView = gOffscreen1;
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // The deck works as a button: a completed press on it redeals while redeals remain.
    if (pile == 1) {
        if (LimitedDeck(this)->fRedealsLeft > 0 && Pile(1)->TrackMouse(card))
            DoRedeal(0);
        return;
    }
    if (!IsSpace(pile))
        return;
    CPile *space = Pile(pile);
    if (space->GetNumberOfCards() > 0) {
        TrackCardDrag(pile, 1);
        return;
    }
    // A gap: it and the cards that may fill it show while the button is held.
    space->Hilite();
    space->CopyFromOffscreen1();
    fShownGap = pile;
    fShownCount = 0;
    // Highlights one card wherever it lies and records its pile for
    // FinishShowingMovesToClickedSpace; at most four are recorded, the four 2s.
    auto show = [this](short value, short suit) {
        short where, index;
        WhereIsCard(value, suit, &where, &index);
        if (where == 0) {
            VDebugStr("Montana couldn't find the card");
            return;
        }
        Pile(where)->Place(index)->Hilite(1);
        Pile(where)->CopyFromOffscreen1();
        fShownPiles[fShownCount++] = where;
    };
    // A first-column gap shows all four 2s. Any other gap shows the card one higher in the suit of
    // the card on its left, and nothing after a king or another gap.
    if (ColumnOf(pile) == 1) {
        for (short suit = 1; suit <= 4; suit++)
            show(2, suit);
    } else {
        short value, suit;
        CardAt(static_cast<short>(pile - 1), &value, &suit);
        if (value != 0 && value != 13)
            show(static_cast<short>(value + 1), suit);
    }
    gMouseTrackingMode = kTrackShowMoves;
}

void CMontana::FinishShowingMovesToClickedSpace() {
    // Does nothing unless a gap click is being shown.
    if (fShownGap == 0)
        return;
    gDrawView = gOffscreen1;
    for (short i = 0; i < fShownCount; i++) {
        Pile(fShownPiles[i])->Draw();
        Pile(fShownPiles[i])->CopyFromOffscreen1();
    }
    Pile(fShownGap)->Draw();
    Pile(fShownGap)->CopyFromOffscreen1();
    fShownGap = 0;
    fShownCount = 0;
    // Drawing the gap plainly may have erased its dead-gap picture, so the pictures are redrawn.
    UpdateSpaces();
}

void CMontana::CheatClick(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // An extra redeal is given only from the deck once none are left; any other cheat click plays
    // sound 7001.
    if (pile == 1 && LimitedDeck(this)->fRedealsLeft == 0)
        CheatOnTheDeck(this, 0, true, [this] { DoRedeal(0); });
    else
        gServices().PlaySound(7001);
    gCheatMode = 0;
}

// Each redeal clears the history, so it reaches the deal only while no redeal has been used.
bool CMontana::HistoryReachesTheDeal() { return LimitedDeck(this)->fRedealsLeft == kRedeals; }

void CMontana::FlipDeck(unsigned char animate) {
    // With no redeals left the deck does nothing; animate 1 also flashes it first.
    if (LimitedDeck(this)->fRedealsLeft <= 0)
        return;
    if (animate == 1)
        FlashDeck();
    DoRedeal(0);
}

short CMontana::CalcRowScore(short row) {
    // Each run card has ScoreValue 1, so a row scores its run length: the 2, 3 and 4 of hearts
    // give 3, and a whole game gives at most 4 x 12 = 48.
    const short run = RunLength(row);
    short score = 0;
    for (short column = 1; column <= run; column++) {
        short value, suit;
        CardAt(SpaceAt(row, column), &value, &suit);
        score = static_cast<short>(score + ScoreValue(value));
    }
    return score;
}

short CMontana::Score() {
    short score = 0;
    for (short row = 1; row <= kRows; row++)
        score = static_cast<short>(score + CalcRowScore(row));
    return score;
}

void CMontana::SaveGame() {
    // The redeals left are the only state this game adds to the saved game.
    gSavedGame.fGameShort56 = LimitedDeck(this)->fRedealsLeft;
    CGame::SaveGame();
}

void CMontana::ReadGame() {
    // Clamped so a bad stored value gives neither a negative count nor more than kRedeals.
    LimitedDeck(this)->fRedealsLeft = ClampStored(gSavedGame.fGameShort56, 0, kRedeals);
    CGame::ReadGame();
}
