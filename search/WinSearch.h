// A search for a won deal through a game's own rules: the deal solver's,
// and the tests' that play a whole deal. From the most promising table found so far (judged by the score
// and the piles; or depth first) it tries the cards and runs that the game's ValidMove lets
// go somewhere, dropped through its MoveCard or MoveSequenceOfCards, a deck
// turn (FlipDeck), and the game's own moves through a callback. It moves
// between tables through the game's undo and its moves alone, so whatever a
// game keeps beside its piles (redeals left, a base value) comes back with
// them. Nothing in it knows a game; gGame must be the game, and autoplay is
// the caller's choice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CGame;

struct SearchMove {
    enum Kind { kCard, kDeck, kSpecial };
    Kind kind = kCard;
    short from = 0, card = 0, to = 0;  // card `card` of `from` (with the cards on it) to `to`
    int special = 0;                   // a game's own move: its number for doSpecial
    std::string Text() const;
};

struct WinSearch {
    bool deckTurns = false;     // a turn of the deck (FlipDeck(0)) is a move
    bool topCardsOnly = false;  // only top cards move, never a run
    // Also a card lying on one higher moved onto another one higher (left
    // out by default: it gains nothing where any face-up run may move).
    bool sidewaysMoves = false;
    // Empty piles of one capacity are told apart, and a lone card moves
    // between them (left out by default: cells and columns are alike).
    bool placesMatter = false;
    // Takes a move to a foundation, when there is one, as the only choice.
    bool foundationsFirst = false;
    // The newest table first, its moves in order of sense, for games whose
    // progress the piles do not show (Golf's deck turns look like plays).
    bool depthFirst = false;
    // Best first: what each card above a card the foundations take next
    // costs a table's promise (where they build up by suit from the ace),
    // and what each move made since the deal costs it.
    long buriedCost = 0;
    long moveCost = 0;
    // Best first: what each face-up card lying above a lower card costs (it
    // must move before that card goes up): a lower card of any suit, or of
    // its own suit only where the game builds by suit. And what an empty
    // one-card pile (a cell) adds.
    long disorderCost = 0;
    bool disorderBySuit = false;
    long emptyCellWorth = 15;
    // Every change of the cards is an undo record that names the piles it
    // changes (no move of the game touches a third pile), so the table's key
    // hashes again only the piles the records name.
    bool recordsNameTheirPiles = false;
    long maxTables = 200000;  // tables looked at before the search gives up
    // A safety stop on a slow machine, not part of a proof's budget: the
    // time the search may take; 0 for no limit.
    double maxSeconds = 0;
    // The game's own moves the table offers now (added to the list), and
    // making one.
    std::function<void(CGame &, std::vector<SearchMove> &)> specials;
    std::function<void(CGame &, const SearchMove &)> doSpecial;
    // A game's playing sense for card moves: lower is tried sooner.
    std::function<int(CGame &, const SearchMove &)> rank;
    // How promising a table looks, the higher the better, for a game that
    // judges it otherwise than by the score and the piles.
    std::function<long(CGame &)> promise;
    // Groups of piles the game treats alike (free cells; columns any of
    // which takes any card it would take on another): a table with their
    // contents in another order is the same table. Never piles that the
    // stock deals to one by one.
    std::function<std::vector<std::vector<short>>(CGame &)> alike;
    // What besides the cards tells two tables apart (a redeal count, ...).
    std::function<std::string(CGame &)> extraState;
    // The deal is won (default: Score() equals the winning score).
    std::function<bool(CGame &)> won;
    // A search of the game's own that Find uses in place of its best-first
    // one; it plays through this search's Play, within its budget, to its
    // win (Spider's stages).
    std::function<bool(const WinSearch &, CGame &, std::vector<SearchMove> *, long *, bool *)> strategy;

    // The moves that win from here, or false when none was found within
    // maxTables. The table is left as it was, through the game's undo.
    // The tables the last Find looked at are counted in `looked` when given,
    // and `timedOut` tells whether maxSeconds rather than the tables stopped it.
    bool Find(CGame &game, std::vector<SearchMove> *moves, long *looked = nullptr, bool *timedOut = nullptr) const;
    // Makes one move as the player would, a card move only once the game's
    // ValidMove takes it; false when the game recorded none.
    bool Play(CGame &game, const SearchMove &move) const;
    // Plays `moves` from here: true when the last one wins and none before
    // it does, every one played.
    bool Replay(CGame &game, const std::vector<SearchMove> &moves) const;
    bool Won(CGame &game) const;
    // Takes the table back through the game's undo to `undoPosition`.
    static void TakeBackTo(short undoPosition);
    // What the search tells this table apart from others by: a hash of its
    // cards, the piles alike as a set, and the extra state.
    uint64_t Key(CGame &game) const;
};
