#include "WinSearch.h"

#include <algorithm>
#include <unordered_set>

#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"

namespace {

struct PileImage {
    short count;
    std::vector<CCard> cards;
};

struct Snapshot {
    std::vector<PileImage> piles;
    std::vector<short> extra;
};

Snapshot Take(CGame &game, const WinSearchOptions &options) {
    Snapshot s;
    for (short p = 1; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        PileImage image{pile->GetNumberOfCards(), {}};
        for (short i = 1; i <= pile->GetNumberOfCards(); i++)
            image.cards.push_back(*pile->Place(i));
        s.piles.push_back(image);
    }
    if (options.getExtra)
        s.extra = options.getExtra(game);
    return s;
}

void Restore(CGame &game, const WinSearchOptions &options, const Snapshot &s) {
    for (short p = 1; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        const PileImage &image = s.piles[p - 1];
        for (short i = 1; i <= image.count; i++) {
            const CCard &c = image.cards[i - 1];
            pile->Place(i)->SetCard(c.fValue, c.fSuit, c.fFaceUp, 0);
        }
        pile->fCount = image.count;
        pile->CheckForAdjustment();
    }
    if (options.setExtra)
        options.setExtra(game, s.extra);
    // The tries leave no history behind.
    gUndoManager.IUndoManager();
}

bool Won(CGame &game, const WinSearchOptions &options) {
    return options.won ? options.won(game) : game.Score() == game.fWinningScore;
}

std::vector<WinMove> Moves(CGame &game, const WinSearchOptions &options) {
    std::vector<WinMove> moves;
    for (short from = 2; from <= game.fNumPiles; from++) {
        CPile *pile = game.Pile(from);
        const short top = pile->GetNumberOfCards();
        for (short card = top; card >= 1; card--) {
            if (card < top && (options.topCardsOnly || !pile->Place(card)->fFaceUp))
                break;
            for (short to = 2; to <= game.fNumPiles; to++)
                if (to != from && game.ValidMove(from, card, to, game.Pile(to)->GetNumberOfCards()))
                    moves.push_back({WinMove::kCard, from, card, to, 0});
        }
    }
    if (options.specials)
        options.specials(game, moves);
    if (options.deckClicks)
        moves.push_back({WinMove::kDeck, 1, 0, 0, 0});
    auto priority = [&](const WinMove &m) {
        if (options.priority)
            return options.priority(game, m);
        return m.kind == WinMove::kCard && m.to >= game.fFirstFoundation ? 1 : 0;
    };
    std::stable_sort(moves.begin(), moves.end(),
                     [&](const WinMove &a, const WinMove &b) { return priority(a) > priority(b); });
    return moves;
}

struct Search {
    CGame &game;
    const WinSearchOptions &options;
    std::unordered_set<std::string> seen;
    long nodes = 0;
    std::vector<WinMove> line;

    bool Run() {
        if (Won(game, options))
            return true;
        if (++nodes > options.maxNodes || !seen.insert(WinSearchState(game, options)).second)
            return false;
        const Snapshot here = Take(game, options);
        const std::string before = WinSearchState(game, options);
        for (const WinMove &move : Moves(game, options)) {
            PlayWinMove(game, options, move);
            if (WinSearchState(game, options) != before) {
                line.push_back(move);
                if (Run())
                    return true;
                line.pop_back();
            }
            Restore(game, options, here);
            if (nodes > options.maxNodes)
                return false;
        }
        return false;
    }
};

}  // namespace

std::string WinSearchState(CGame &game, const WinSearchOptions &options) {
    std::string text;
    for (short p = 1; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        for (short i = 1; i <= pile->GetNumberOfCards(); i++) {
            const CCard *c = pile->Place(i);
            text += static_cast<char>('A' + c->fValue);
            text += static_cast<char>(c->fFaceUp ? 'a' + c->fSuit : '0' + c->fSuit);
        }
        text += '|';
    }
    if (options.getExtra)
        for (short v : options.getExtra(game))
            text += std::to_string(v) + ",";
    return text;
}

void PlayWinMove(CGame &game, const WinSearchOptions &options, const WinMove &move) {
    switch (move.kind) {
    case WinMove::kDeck:
        game.FlipDeck(0);
        break;
    case WinMove::kSpecial:
        if (options.doSpecial)
            options.doSpecial(game, move);
        break;
    case WinMove::kCard: {
        CPile *pile = game.Pile(move.from);
        WEXRect r, top;
        pile->GetCardRect(move.card, &r);
        if (move.card == pile->GetNumberOfCards()) {
            game.MoveCard(gVelocity, &r, move.from, move.card, move.to, 0, 1);
        } else {
            pile->GetCardRect(pile->GetNumberOfCards(), &top);
            r.Union(&top);
            game.MoveSequenceOfCards(gVelocity, &r, move.from, move.card, move.to, 1);
        }
        break;
    }
    }
}

bool FindWin(CGame &game, const WinSearchOptions &options, std::vector<WinMove> *moves) {
    Search search{game, options, {}, 0, {}};
    const Snapshot start = Take(game, options);
    const bool found = search.Run();
    Restore(game, options, start);
    if (found)
        *moves = search.line;
    return found;
}
