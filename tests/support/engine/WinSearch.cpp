#include "tests/support/engine/WinSearch.h"

#include <algorithm>
#include <string>
#include <queue>
#include <unordered_set>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

short CountOf(CGame &game, short pile) { return game.Pile(pile)->GetNumberOfCards(); }

// Every card of every pile, in one string.
std::string Position(CGame &game) {
    std::string key;
    for (short p = 1; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        for (short i = 1; i <= pile->GetNumberOfCards(); i++) {
            short v, s;
            pile->GetCardInfo(i, &v, &s);
            key += static_cast<char>(v + 16 * s + (pile->Place(i)->fFaceUp ? 128 : 0));
        }
        key += '|';
    }
    return key;
}

// How promising a table looks, by its piles alone: cards on the
// foundations most, then cards turned up, piles emptied, one-card piles
// (cells) left free, and cards lying one below the card they cover, in
// suit or not.
int Promise(CGame &game) {
    int score = 0;
    for (short p = 2; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        const short n = pile->GetNumberOfCards();
        if (p >= game.fFirstFoundation) {
            score += 1000 * n;
            continue;
        }
        if (n == 0)
            score += pile->fCapacity > 1 ? 40 : 15;
        for (short i = 1; i <= n; i++) {
            if (!pile->Place(i)->fFaceUp) {
                score -= 30;
                continue;
            }
            if (i == 1 || !pile->Place(static_cast<short>(i - 1))->fFaceUp)
                continue;
            short v, s, bv, bs;
            pile->GetCardInfo(i, &v, &s);
            pile->GetCardInfo(static_cast<short>(i - 1), &bv, &bs);
            if (v == bv - 1)
                score += s == bs ? 8 : 4;
        }
    }
    return score;
}

// A card that already lies face up on a card one higher gains nothing by
// going onto another card one higher, unless it leaves a card of another
// suit for one of its own.
bool IsSideways(CPile *src, short card, CPile *dst) {
    if (card == 1 || !src->Place(static_cast<short>(card - 1))->fFaceUp)
        return false;
    short v, s, bv, bs, tv, ts;
    src->GetCardInfo(card, &v, &s);
    src->GetCardInfo(static_cast<short>(card - 1), &bv, &bs);
    dst->GetCardInfo(dst->GetNumberOfCards(), &tv, &ts);
    return bv == v + 1 && !(ts == s && bs != s);
}

struct Candidate {
    PlayerMove move;
    int rank;
};

// The moves worth trying, each with a rank: 0 to a foundation, 1 turning a
// card up, 2 emptying a pile, 3 the rest onto cards, 4 to an empty pile, 5
// the game's actions. Of several empty piles alike (same capacity), only
// the first that takes the card is tried, a whole pile never moves to an
// empty pile like it, and sideways moves are left out.
std::vector<Candidate> Candidates(CGame &game, const std::vector<GameAction> &actions) {
    std::vector<Candidate> found;
    for (short from = 2; from < game.fFirstFoundation; from++) {
        CPile *src = game.Pile(from);
        for (short card = 1; card <= src->GetNumberOfCards(); card++) {
            if (!src->Place(card)->fFaceUp)
                continue;
            std::vector<short> emptyCapacities;
            for (short to = 2; to <= game.fNumPiles; to++) {
                if (to == from || !game.ValidMove(from, card, to, CountOf(game, to)))
                    continue;
                CPile *dst = game.Pile(to);
                if (to < game.fFirstFoundation && dst->GetNumberOfCards() > 0 && IsSideways(src, card, dst))
                    continue;
                int rank;
                if (to >= game.fFirstFoundation) {
                    rank = 0;
                } else if (dst->GetNumberOfCards() == 0) {
                    if (std::find(emptyCapacities.begin(), emptyCapacities.end(), dst->fCapacity) !=
                        emptyCapacities.end())
                        continue;
                    emptyCapacities.push_back(dst->fCapacity);
                    if (card == 1 && dst->fCapacity == src->fCapacity)
                        continue;
                    rank = 4;
                } else if (card > 1 && !src->Place(static_cast<short>(card - 1))->fFaceUp) {
                    rank = 1;
                } else if (card == 1) {
                    rank = 2;
                } else {
                    rank = 3;
                }
                found.push_back({{from, card, to}, rank});
            }
        }
    }
    for (short a = 0; a < static_cast<short>(actions.size()); a++)
        found.push_back({{0, a, 0}, 5});
    return found;
}

// Puts the cards of a Position back on the piles, undrawn.
void SetPosition(CGame &game, const std::string &key) {
    for (short p = 1; p <= game.fNumPiles; p++)
        while (CountOf(game, p) > 0) {
            short v, s;
            game.Pile(p)->RemoveTopCard(&v, &s, 0, 0);
        }
    short p = 1;
    for (char c : key) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '|')
            p++;
        else
            game.Pile(p)->AddNewCard(static_cast<short>(b & 15), static_cast<short>((b >> 4) & 7),
                                     static_cast<unsigned char>(b >> 7), 0);
    }
}

struct Node {
    std::string position;
    int parent;
    PlayerMove move;  // the move from the parent
    size_t depth;
};

// Longer lines are not worth replaying.
constexpr size_t kLongestLine = 1000;

}  // namespace

void PlayPlayerMove(CGame &game, const PlayerMove &move, const std::vector<GameAction> &actions) {
    if (move.from == 0) {
        if (move.card >= 0 && move.card < static_cast<short>(actions.size()))
            actions[move.card](game);
        return;
    }
    CPile *src = game.Pile(move.from);
    WEXRect r;
    src->GetCardRect(move.card, &r);
    if (move.card == src->GetNumberOfCards())
        game.MoveCard(gVelocity, &r, move.from, move.card, move.to, 0, 1);
    else
        game.MoveSequenceOfCards(gVelocity, &r, move.from, move.card, move.to, 1);
}

bool FindWinningLine(CGame &game, const std::vector<GameAction> &actions, long maxPositions,
                     std::vector<PlayerMove> *line) {
    line->clear();
    std::vector<Node> nodes{{Position(game), -1, {}, 0}};
    std::unordered_set<std::string> seen{nodes[0].position};
    // The most promising table first; of equals, the one found last.
    std::priority_queue<std::pair<int, int>> open;
    open.push({Promise(game), 0});
    bool won = false;
    while (!won && !open.empty() && maxPositions-- > 0) {
        const int at = open.top().second;
        open.pop();
        SetPosition(game, nodes[at].position);
        for (const Candidate &c : Candidates(game, actions)) {
            SetPosition(game, nodes[at].position);
            PlayPlayerMove(game, c.move, actions);
            std::string after = Position(game);
            if (nodes[at].depth >= kLongestLine || !seen.insert(after).second)
                continue;
            nodes.push_back({std::move(after), at, c.move, nodes[at].depth + 1});
            if (game.Score() == game.fWinningScore) {
                won = true;
                break;
            }
            open.push({Promise(game) - 50 * c.rank, static_cast<int>(nodes.size() - 1)});
        }
        // The search keeps no history of its own and draws nowhere.
        if (gUndoManager.fCount > 10000)
            gUndoManager.IUndoManager();
        ClearDrawLog();
    }
    if (won)
        for (int n = static_cast<int>(nodes.size() - 1); nodes[n].parent >= 0; n = nodes[n].parent)
            line->insert(line->begin(), nodes[n].move);
    SetPosition(game, nodes[0].position);
    gUndoManager.IUndoManager();
    return won;
}
