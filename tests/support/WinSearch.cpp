/*
 * Runs a depth-first win search. Find resets the seen tables and the visit count, notes the undo
 * position, then calls Search. Search stops on a winning score, past maxTables or at an already
 * seen table; otherwise it plays each of Candidates' moves through Play, recurses, and undoes the
 * move when the branch fails. Find then undoes back to the noted position, so the table returns as
 * it was while `moves` keeps the winning line.
 */
#include "WinSearch.h"

#include <algorithm>


#include "RecordingView.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "tests/engine/TableText.h"

SpecialMove DeckTurn() {
    return [](CGame &game) {
        // Refused when there is no pile 1 or it is empty, so an empty deck never yields a move.
        if (!game.Pile(1) || game.Pile(1)->GetNumberOfCards() == 0)
            return false;
        game.FlipDeck(0);
        return true;
    };
}

bool WinSearch::Find(CGame &game, std::vector<SearchMove> *moves) {
    seen_.clear();
    visited_ = 0;
    moves->clear();
    const short start = gUndoManager.fPosition;
    const bool won = Search(game, moves);
    seen_.clear();
    while (gUndoManager.fPosition > start)
        gUndoManager.Undo();
    ClearDrawLog();
    return won;
}

std::vector<SearchMove> WinSearch::Candidates(CGame &game) {
    std::vector<SearchMove> toFoundations, others;
    for (short from = 2; from <= game.fNumPiles; from++) {
        CPile *p = game.Pile(from);
        if (!p)
            continue;
        // Walks down from the top card while cards are face up: with cards 5 to 7 face up and card
        // 4 face down, cards 7, 6 and 5 are tried.
        for (short card = p->GetNumberOfCards(); card >= 1 && p->Place(card)->fFaceUp; card--)
            for (short to = 2; to <= game.fNumPiles; to++) {
                if (to == from || !game.Pile(to) || !game.ValidMove(from, card, to, game.Pile(to)->GetNumberOfCards()))
                    continue;
                (to >= game.fFirstFoundation ? toFoundations : others).push_back({from, card, to});
            }
    }
    // Only the first foundation move found is kept, cutting the branching to one.
    if (foundationsFirst && !toFoundations.empty()) {
        toFoundations.resize(1);
        return toFoundations;
    }
    if (rank)
        std::stable_sort(others.begin(), others.end(), [&](const SearchMove &a, const SearchMove &b) {
            return rank(game, a) < rank(game, b);
        });
    // Special moves go last, as from 0 with their index in `to`.
    for (short k = 0; k < static_cast<short>(specials.size()); k++)
        others.push_back({0, 0, k});
    toFoundations.insert(toFoundations.end(), others.begin(), others.end());
    return toFoundations;
}

bool WinSearch::Play(CGame &game, const SearchMove &move) {
    const short before = gUndoManager.fPosition;
    if (move.from == 0) {
        if (!specials[move.to](game))
            return false;
    } else {
        CPile *p = game.Pile(move.from);
        WEXRect r, top;
        p->GetCardRect(move.card, &r);
        // A top card moves alone; a lower card moves as a run, with r widened to cover every card
        // up to the top.
        if (move.card == p->GetNumberOfCards()) {
            game.MoveCard(gVelocity, &r, move.from, move.card, move.to, 0, kMoveDropped);
        } else {
            p->GetCardRect(p->GetNumberOfCards(), &top);
            r.Union(&top);
            game.MoveSequenceOfCards(gVelocity, &r, move.from, move.card, move.to, kMoveDropped);
        }
    }
    ClearDrawLog();
    // A move counts only if it added an undo step, so Search skips refused or empty moves.
    return gUndoManager.fPosition != before;
}

bool WinSearch::Search(CGame &game, std::vector<SearchMove> *moves) {
    if (game.Score() == game.fWinningScore)
        return true;
    // The insert both checks for the table and records it as seen.
    if (++visited_ > maxTables || !seen_.insert(TableText(game)).second)
        return false;
    for (const SearchMove &move : Candidates(game)) {
        if (!Play(game, move))
            continue;
        moves->push_back(move);
        if (Search(game, moves))
            return true;
        moves->pop_back();
        gUndoManager.Undo();
        ClearDrawLog();
        // Once the budget is spent, each level returns false at once.
        if (visited_ > maxTables)
            return false;
    }
    return false;
}
