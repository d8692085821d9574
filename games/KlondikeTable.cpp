/*
 * Builds, lays out and runs the Klondike-style table for the games that reuse it.
 * SetUpKlondikeTable has to run first, because the layout, the deal and the click handling all
 * assume its numbering: pile 1 is the deck, piles 2 to 8 are the tableau, and four foundations
 * start at the header's first. The waste's pile number is passed in on every call, and 0 means
 * there is none.
 */
#include "games/KlondikeTable.h"
#include "games/GameRules.h"

#include <algorithm>

#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/DragStart.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

namespace {

// A full foundation's top card lies this much up and right of its first
// card; below the buttons it must still clear them.
const short kStackDrift = 2;
// At size 1 the foundation tops start at 57, so even a full foundation's drifted top card stays
// below the buttons, which reach down to 55.
const short kBelowButtons = 55 + kStackDrift;

}  // namespace

// Gives a cap on tableau rows for each window size; LayOutKlondikeTable can lower it further to
// fit the window height.
short KlondikeRows(short size) {
    switch (size) {
    case 1: return 13;
    case 2: return 12;
    case 3: return 11;
    case 4: return 14;
    default: return 18;
    }
}

// The deck comes from the caller so that each game picks its own deck class. When the header's
// dealToPile is 0, no waste is created.
void SetUpKlondikeTable(CGame &game, const GameHeader &header, CPile *deck) {
    SetHeader(&game, header);
    game.fPiles[1] = deck;
    if (header.dealToPile)
        game.fPiles[header.dealToPile] = new CStack;
    for (short p = 2; p <= 8; p++)
        game.fPiles[p] = new CPile;
    for (short suit = 1; suit <= 4; suit++)
        game.fPiles[header.firstFoundation + suit - 1] = NewFoundation(1, suit);
}

void LayOutKlondikeTable(CGame &game, short waste, short firstFoundation, short rows, unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const bool small = gWindowSize <= 2;

    const short deckLeft = static_cast<short>(cw / 5);
    const short deckTop = static_cast<short>(H - 2 * ch);
    short foundLeft, foundTop, tabLeft, tabTop;
    if (small) {
        // The foundations stand in a column at the right edge, clear of the
        // top-right buttons (which reach down to 55 and in to W - 60): at
        // size 1 the column starts below them, at size 2 it stands left of them.
        foundLeft = static_cast<short>(W - 2 * cw);
        foundTop = static_cast<short>((H - 4 * ch) / 2);
        if (gWindowSize == 1)
            foundTop = kBelowButtons;
        else
            foundLeft = static_cast<short>(W - 60 - cw - kStackDrift);
        // a is the deck's right edge (cw/5 + cw) plus 15. The seven columns, 7cw wide with six
        // 5-pixel gaps (30 in all), are centred between a + cw and the foundation column at W -
        // 2cw.
        const short a = static_cast<short>(cw / 5 + cw + 15);
        tabLeft = static_cast<short>(a + cw + (W - 2 * cw - a - cw - 7 * cw - 30) / 2);
        tabTop = static_cast<short>(ch / 5);
    } else {
        // A row at the top centre, the tableau below it.
        foundLeft = static_cast<short>((W - 4 * cw - 15) / 2);
        foundTop = static_cast<short>(ch / 4);
        tabLeft = static_cast<short>((W - 7 * cw - 30) / 2);
        tabTop = static_cast<short>(foundTop + ch * 1.25);
    }

    // Long piles squeeze to stay on the table.
    rows = std::min<short>(rows, static_cast<short>(1 + (H - tabTop - ch) / s));

    WEXRect r(deckLeft, deckTop, static_cast<short>(deckLeft + cw), static_cast<short>(deckTop + ch));
    game.Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    game.Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    if (waste) {
        // The waste sits 22 pixels to the right of the deck.
        r.Offset(static_cast<short>(cw + 22), 0);
        game.Pile(waste)->SetPileRects(&r, 0, 0, 28, first);
    }

    r.Move(tabLeft, tabTop);
    for (short p = 2; p <= 8; p++) {
        game.Pile(p)->SetPileRects(&r, 0, s, 52, first);
        game.Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 5), 0);
    }

    r.Move(foundLeft, foundTop);
    for (short p = firstFoundation; p < firstFoundation + 4; p++) {
        game.Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        game.Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        // In small windows the foundations stack down the right edge, ch + 5 apart; in larger ones
        // they run across the top, cw + 5 apart.
        if (small)
            r.Offset(0, static_cast<short>(ch + 5));
        else
            r.Offset(static_cast<short>(cw + 5), 0);
    }
}

// Round k gives one card to each of piles k to 8, so pile p ends with p - 1 cards, 28 in all. Its
// last card, dealt in round p, is the one that lies face up.
void DealKlondikeTriangle(CGame &game, bool allFaceUp) {
    ShuffleAndDraw(&game);
    for (short k = 2; k <= 8; k++)
        for (short p = k; p <= 8; p++)
            game.DealCardTo(p, allFaceUp || p == k);
}

// Whether the click turns cards or redeals depends on the deck's count at the moment of the click;
// an empty deck over an empty waste does nothing.
void ClickKlondikeDeck(CGame &game, short card, short waste) {
    CPile *deck = game.Pile(1);
    deck->TrackMouse(card);
    if (deck->GetNumberOfCards() > 0)
        game.FlipDeck(0);
    else if (game.Pile(waste)->GetNumberOfCards() > 0)
        game.FlipPile(waste, 1);
}

void ClickKlondikeTable(CGame &game, WEXPoint pt, short waste) {
    short pile, card;
    game.WhereIsPoint(pt, &pile, &card);
    // Piles numbered above `waste` get no drag, and with a waste of 0 the drag branch never runs.
    if (pile == 1)
        ClickKlondikeDeck(game, card, waste);
    else if (pile >= 2 && pile <= waste)
        StartDragAt(&game, pile, card);
}

void FlipKlondikeDeck(CGame &game, short waste, unsigned char animate) {
    if (game.Pile(1)->GetNumberOfCards() == 0) {
        if (game.Pile(waste)->GetNumberOfCards() == 0)
            return;
        if (animate)
            game.FlashDeck();
        game.FlipPile(waste, 1);
        return;
    }
    // Autoplay waits for the whole turn, not between its cards.
    const unsigned char autoPlay = gAutoPlayUpOn;
    gAutoPlayUpOn = 0;
    // The qualified call runs CGame's own turn, not any FlipDeck override in the game's class. The
    // autoplay flag is cleared around the call and then restored, and autoplay is tried once on
    // the finished turn.
    game.CGame::FlipDeck(animate);
    gAutoPlayUpOn = autoPlay;
    game.SmartAutoPlay();
}

void KlondikeCheatClick(CGame &game, WEXPoint pt) {
    short pile, card;
    game.WhereIsPoint(pt, &pile, &card);
    CPile *deck = game.Pile(1);
    // Clicks off the deck, or on a deck of 0 or 1 cards, go to the base cheat. That branch returns
    // before cheat mode is cleared here.
    if (pile != 1 || deck->GetNumberOfCards() < 2) {
        game.CGame::CheatClick(pt);
        return;
    }
    if (!deck->TrackMouse(deck->GetNumberOfCards())) {
        gServices().PlaySound(7001);
    } else {
        game.fCheated = 1;
        game.fCheatCount++;
        // fCardsPerTurn drops to 1 only for this FlipDeck. The call is the virtual one, so the
        // game's own turn runs, and the old count is restored afterwards.
        const short perTurn = game.fCardsPerTurn;
        game.fCardsPerTurn = 1;
        gServices().PlaySound(7000);
        game.FlipDeck(0);
        game.fCardsPerTurn = perTurn;
        if (gAutoPlayUpOn)
            game.SmartAutoPlay();
        // Restarting the undo manager after the turn leaves no undo step for the cheat. Cheat mode
        // is then cleared whether or not the press was confirmed.
        gUndoManager.IUndoManager();
        gMovedACard = 1;
    }
    gCheatMode = 0;
}
