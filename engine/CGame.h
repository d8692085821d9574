// The root of every game class: it owns the piles of one deal, the numbers
// that describe the game's layout and the deal's identity, and the behaviour
// all games share. The shell drives a game only through these operations.
//
// Pile numbering, on which every loop of the engine relies: pile 1 is the
// deck; piles 2 to fFirstFoundation - 1 are the tableau (waste, cells,
// reserves included); a pile number at or above fFirstFoundation is a
// foundation. Card index 0 names a pile's empty spot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/GameTraits.h"
#include "platform/WEXGeometry.h"

class CPile;

class CGame {
public:
    static constexpr short kMaxPiles = 53;

    CGame() {}
    virtual ~CGame();  // deletes the piles
    CGame(const CGame &) = delete;
    CGame &operator=(const CGame &) = delete;

    // Set-up and table (this file).
    virtual void IGame(unsigned char);
    virtual void ITheGame(unsigned char restoring);
    virtual void Deal();
    virtual void Draw();
    virtual void GetHintRect(WEXRect *r);
    virtual void AdjustLayout(unsigned char first);
    virtual void FinishShowingMovesToClickedSpace() {}
    // Move search and hints (CGameHints.cpp).
    virtual bool ValidMove(short fromPile, short fromCard, short toPile, short toCard);
    // The lowest card of the pile that ValidMove may let move: no card below
    // it goes anywhere (one past the top when none does). It spares asking
    // about every card of a deep pile; 1 where the game does not tell.
    virtual short FirstMovableCard(short pile);
    // Of the piles in `among` (bit p for pile p), those that ValidMove may
    // let card `card` of `pile` (with the cards above it) go to: it refuses
    // every move to a pile left out. It spares asking about every pile; all
    // of `among` where the game does not tell.
    virtual uint64_t PilesThatMayTake(short pile, short card, uint64_t among);
    virtual bool FindValidMove(short pile, short card, short *to, short *toIdx);
    virtual short CountValidMoves();
    virtual bool AnyGoodMovesLeft();
    virtual bool IsThereAValidMove();
    virtual bool IsThereAFoundationMove();
    virtual void HiliteAllMoves();
    // Moves and deck turning (CGameMoves.cpp); clicks, cheating and the cursor
    // (CGameClicks.cpp); SmartAutoPlay in CGameAutoPlay.cpp.
    virtual void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                          short kind);
    virtual void MoveSequenceOfCards(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind);
    virtual void DoForceMove(short from, short card, short to, unsigned char, unsigned char flip, unsigned char,
                             short kind);
    virtual void SmartAutoPlay();
    virtual bool IsMoveSafe(short pile, short card);
    // Whether IsMoveSafe only compares cards, cheaper than asking ValidMove
    // of every foundation, so that autoplay asks it first: it changes
    // nothing but the cost, since both questions only look.
    virtual bool AsksSafetyFirst() const { return false; }
    virtual void FlipPile(short from, short to);
    virtual void Click(WEXPoint pt);
    virtual void CheatClick(WEXPoint pt);
    virtual short GetCheatDialogID() { return fCheatDialogID; }
    virtual void FlipDeck(unsigned char animate);
    // Whether the undo history reaches back to the deal, so that a restart
    // can replay it: false in a game that has emptied it in play without a
    // cheat (by a redeal, say).
    virtual bool HistoryReachesTheDeal() { return true; }
    virtual void FixCursor(WEXPoint pt);
    virtual void WhereIsPoint(WEXPoint pt, short *pile, short *card);
    // The pile whose top card (or empty spot) `r` overlaps most; -1, -1 for none.
    void WhereIsRect(WEXRect r, short *pile, short *card);
    // Where a given card lies: the first pile holding it and its index; 0, 0 for none.
    void WhereIsCard(short value, short suit, short *pile, short *card);

    // Dragging, dropping and throwing (CGameDrag.cpp). The third argument of
    // the two Track functions is not used.
    bool TrackCardDrag(short pile, short card, short *unused = nullptr);
    bool TrackMultiCardDrag(short pile, short card, short *unused = nullptr);
    void StartColorDragGraphics();
    void StartColorMultiDragGraphics();
    void MouseMovedColorDragGraphics();
    void MouseMovedColorMultiDragGraphics();
    void FinishColorDragGraphics();
    void FinishColorMultiDragGraphics();
    void FinishCardDrag();
    void FinishMultiCardDrag();
    void DoWackyMove(short from, short card, WEXRect rect, short *to, short *toIdx, unsigned char *chosen,
                     WEXPoint velocity);
    // Move animations (MoveAnimations.cpp): each shows the move, flying the
    // card when flights are on, then the caller updates the piles.
    // DoMultiCardAnimation also moves the run from `from` to `to`.
    void DoAnimation(short kind, WEXPoint velocity, WEXRect *rect, short from, short card, short to, short toIdx,
                     unsigned char flip);
    void DoMultiCardAnimation(short kind, WEXPoint velocity, WEXRect *rect, short from, short card, short to,
                              short toIdx, short spacing);
    void ReturnCardAnimation(WEXPoint velocity, short value, short suit, WEXRect *rect, short pile, short index);
    void DoDragAnimation(WEXPoint velocity, short value, short suit, WEXRect *rect, short pile, short index);
    void ThrowCardAnimation(WEXPoint velocity, short value, short suit, WEXRect *rect, short pile, short index,
                            short kind);
    void ReturnPileAnimation(WEXPoint velocity, short count, short *values, short *suits, WEXRect *rect, short pile,
                             short index, short spacing);
    void DoDragPileAnimation(WEXPoint velocity, short count, short *values, short *suits, WEXRect *rect, short pile,
                             short index, short spacing);
    void ThrowPileAnimation(WEXPoint velocity, short count, short *values, short *suits, WEXRect *rect, short pile,
                            short index, short spacing, short kind);

    // Sends a card where FindValidMove prefers (move kind 4); true when it moved.
    bool DoubleClick(short pile, short card);
    // The Autoplay menu command, and the old name some games still call.
    void AutoPlay();
    void ForcedAutoPlay();
    // The highest-numbered foundation whose ValidMove takes the card, or 0.
    short LastAcceptingFoundation(short pile, short card);
    // Whether a point lies on a button the game keeps on the table (none here);
    // the cursor shows the arrow there.
    virtual bool PtInGameButton(WEXPoint) { return false; }
    // Score (CGameScore.cpp).
    virtual short Score();
    virtual bool IsScoreBetter(short a, short b);
    // The game's share of the saved game and the winnable-seed lists
    // (CGameSavedGame.cpp).
    virtual void SaveGame();
    virtual void ReadGame();
    // True when seed is not in the list of that game id (also for no list).
    static bool SeedNotThere(short game, int seed);
    // Saves the preferences, then appends fDealSeed to the current game's
    // list: it reaches the file with the next save.
    void AppendRandSeed();

    short GetNumberOfPiles() const { return fNumPiles; }
    void DrawSpecialHintPICT(unsigned char hilite);
    void DrawToOffscreen();
    void CheckPilesForAdjustment();
    // The score box (CGameScore.cpp): requested into Offscreen 1, drawn by
    // its executor, and drawn pressed while the player holds it.
    void DrawScore();
    void ReallyDrawScore(short score);
    void HiliteScore();
    void DrawDigit(short digit, WEXPoint cell);
    void DrawScoreDigits(short score, WEXPoint cell);
    void HiliteCardsByRank(short value);
    void HiliteCardsBySuit(short suit);

    // Steps of the moves (CGameMoves.cpp): the landing of a card after its
    // animation, the forced turn-up of an uncovered face-down card, and the
    // deck's flash before a turn.
    void LandCard(short from, short to, short kind, short clearMode);
    // Clears `place` on gDrawView with clearMode as far as it lies within pile
    // `to`'s greatest extent; a foundation is left alone.
    void ClearLandingPlace(short to, WEXRect place, short clearMode);
    // Where a move of `run` cards from `card` lands: a move into a missing or
    // full pile becomes a return (kind none, `to` = from), a move onto its own
    // pile a turn-over. Records the move for undo; returns the landing index.
    short PlanMove(short from, short card, short *to, short *kind, int run, bool flip);
    void TurnUpUncovered(short from, unsigned char thirdArg);
    // FlipPile's work without its undo record: every card of `from` onto
    // `to`, turned over, both piles redrawn and copied, and its sound.
    void TurnPileOver(short from, short to);
    void FlashDeck();
    // The cheat click's work: brings the covered card under `pt` to the top
    // of its pile; false (nothing changed) when refused.
    bool CheatPullUp(WEXPoint pt);

    // Steps of the common deal sequence that every game's Deal uses.
    // Puts fNumDecks full decks face down on pile 1, undrawn.
    void FillDeck();
    // Draws every pile into Offscreen 1 and copies it to the window.
    void DrawAllPiles();
    // Moves the top card of pile `from` (the deck unless said) to pile `to`
    // with the given face, drawn and copied to the window card by card.
    void DealCardTo(short to, unsigned char faceUp, short from = 1);

    // Copies fGameName into a fixed byte field of `size` bytes, cut at a
    // character boundary and always NUL-terminated.
    void CopyGameName(char *dest, size_t size) const;

    // The pile of that number, or null outside 1..fNumPiles.
    CPile *Pile(short number) const { return number >= 1 && number <= fNumPiles ? fPiles[number] : nullptr; }

    short fNumDecks = 0;
    short fNumPiles = 0;  // at most kMaxPiles
    short fDealToPile = 0;
    short fCardsPerTurn = 0;
    unsigned char fFlashEmptyDeck = 0;
    short fFirstFoundation = 0;
    short fNumFoundations = 0;
    short fBaseValue = 0;
    short fWinningScore = 0;
    short fLastShownScore = 0;
    char fGameName[52] = {};
    CPile *fPiles[kMaxPiles + 1] = {};  // index 0 unused
    long long fStartTime = 0;           // seconds since the epoch: the play clock's running period began
    short fScoreLeft = 0;
    short fScoreTop = 0;
    int fDealSeed = 0;
    unsigned char fWinnableDeal = 0;
    unsigned char fCheated = 0;
    short fCheatCount = 0;
    short fCheatDialogID = 0;
    GameTraits fTraits;  // given by the table of games when it makes the game
};
