#include "search/WinSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <queue>
#include <utility>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "search/HeadlessTable.h"

namespace {

bool IsFoundation(CGame &game, short p) {
    return game.fFirstFoundation > 0 && p >= game.fFirstFoundation &&
           (game.fNumFoundations == 0 || p < game.fFirstFoundation + game.fNumFoundations);
}

// The cards the foundations take next, where they build up by suit from
// the ace: the card above each top card, and each ace whose suit has no
// foundation yet. None for other foundations.
void NextNeeded(CGame &game, std::vector<std::pair<short, short>> &needed) {
    needed.clear();
    bool started[5] = {}, empty = false;
    for (short f = game.fFirstFoundation; f > 0 && f < game.fFirstFoundation + game.fNumFoundations; f++) {
        CPile *pile = game.Pile(f);
        const short n = pile ? pile->GetNumberOfCards() : 0;
        if (n == 0) {
            empty = true;
            continue;
        }
        short first, v, s;
        pile->GetCardInfo(1, &first, &s);
        pile->GetCardInfo(n, &v, &s);
        if (first != 1 || v != n || s < 1 || s > 4) {
            needed.clear();
            return;
        }
        started[s] = true;
        if (v < 13)
            needed.push_back({static_cast<short>(v + 1), s});
    }
    for (short s = 1; s <= 4 && empty; s++)
        if (!started[s])
            needed.push_back({1, s});
}

struct Candidate {
    SearchMove move;
    int rank;
};

// Lists kept from table to table, so that a table allocates nothing once
// they have grown.
struct Scratch {
    std::vector<std::pair<short, short>> needed;
    std::vector<Candidate> candidates, toFoundations;
    std::vector<short> emptyCapacities;
    std::vector<long> sense, place;
    std::vector<size_t> order;
    std::vector<int> forward;
};

// How promising a table looks: the score (the better, the higher) and the
// cards on the foundations most, then how deep the cards the foundations
// take next lie and how many cards lie above a lower one (when the search
// weighs them), cards turned up, piles emptied, one-card piles (cells) left
// free, and cards lying one below the card they cover, in suit or not.
long Promise(CGame &game, const WinSearch &search, Scratch &scratch) {
    long score = (game.IsScoreBetter(1, 0) ? 1000L : -1000L) * game.Score();
    std::vector<std::pair<short, short>> &needed = scratch.needed;
    needed.clear();
    if (search.buriedCost)
        NextNeeded(game, needed);
    // How often each card is needed, by value and suit, so each card of the
    // table is looked up once.
    unsigned char times[14][5] = {};
    for (const auto &card : needed)
        times[card.first][card.second]++;
    const bool anyNeeded = !needed.empty(), bySuit = search.disorderBySuit;
    for (short p = 2; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        const short n = pile->GetNumberOfCards();
        if (IsFoundation(game, p)) {
            score += 1000L * n;
            continue;
        }
        if (n == 0)
            score += pile->fCapacity > 1 ? 40 : search.emptyCellWorth;
        short lowest[5] = {99, 99, 99, 99, 99};  // the lowest card so far, of any suit or of each
        for (short i = 1; i <= n; i++) {
            const CCard *card = pile->fCards[i];
            if (!card->fFaceUp) {
                score -= 30;
                continue;
            }
            const short v = card->fValue, s = card->fSuit;
            short &below = lowest[bySuit && s >= 1 && s <= 4 ? s : 0];
            if (v > below)
                score -= search.disorderCost;
            else
                below = v;
            if (anyNeeded && v >= 1 && v <= 13 && s >= 1 && s <= 4 && times[v][s])
                score -= search.buriedCost * (n - i) * times[v][s];
            const CCard *under = i > 1 ? pile->fCards[i - 1] : nullptr;
            if (under && under->fFaceUp && v == under->fValue - 1)
                score += s == under->fSuit ? 8 : 4;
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

// One step of the table's hash: mixes `value` into `hash` (the mixer of
// splitmix64, so nearby values land far apart).
uint64_t Mix(uint64_t hash, uint64_t value) {
    uint64_t z = hash + 0x9E3779B97F4A7C15ULL + value;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// What tells two tables apart, as a hash: every card of every pile (its
// value, suit and face) mixed into a hash per pile, each group of piles
// alike as the sum of its piles' hashes (a sum does not depend on their
// order, and costs less than sorting them), and the extra state. Two tables
// of one hash are taken for one; a win found is played again from the deal
// before it counts, so a rare clash can only miss a win.
//
// Where the game's undo records name every pile they change, it follows the
// records played or taken back since the last key, and hashes again only the
// piles they name.
class Keys {
public:
    Keys(CGame &game, const WinSearch &search)
        : search_(search), hashes_(game.fNumPiles + 1), piles_(game.fNumPiles + 1) {
        if (search.alike)
            groups_ = search.alike(game);
    }
    // Follows the undo records from now on, where they name every pile they
    // change and every pile has a bit.
    void FollowRecords(CGame &game) {
        follows_ = search_.recordsNameTheirPiles && game.fNumPiles < 64 && !search_.specials;
    }
    // The piles of the undo records after `low` up to `high` change (they
    // are played, or about to be taken back).
    void Changed(short low, short high) {
        for (int k = low + 1; follows_ && k <= high; k++) {
            if (k < 1 || k > gUndoManager.fCount || k > gUndoManager.fCapacity) {
                changed_ = ~uint64_t{0};
                return;
            }
            const CUndo &record = gUndoManager.fRecords[k];
            Mark(record.fFrom < 0 ? -record.fFrom : record.fFrom);
            Mark(record.fTo);
        }
    }
    uint64_t Of(CGame &game) {
        for (short p = 1; p <= game.fNumPiles; p++) {
            if (p < 64 && !(changed_ >> p & 1))
                continue;
            CPile *pile = game.Pile(p);
            const short n = pile->GetNumberOfCards();
            // Eight cards to a word, a byte each, and a word at a time.
            uint64_t hash = static_cast<uint64_t>(n), word = 0;
            for (short i = 1; i <= n; i++) {
                const CCard *card = pile->fCards[i];
                word = word << 8 ^ static_cast<uint64_t>(card->fValue + 16 * card->fSuit + (card->fFaceUp ? 128 : 0));
                if (i % 8 == 0) {
                    hash = Mix(hash, word);
                    word = 0;
                }
            }
            hashes_[p] = Mix(hash, word);
        }
        if (follows_)
            changed_ = 0;
        piles_ = hashes_;
        for (const std::vector<short> &group : groups_) {
            uint64_t sum = 0;
            for (short p : group) {
                sum += piles_[p];
                piles_[p] = 0;
            }
            if (!group.empty())
                piles_[group.front()] = sum;
        }
        uint64_t key = 0;
        for (uint64_t hash : piles_)
            key = Mix(key, hash);
        if (search_.extraState)
            key = Mix(key, std::hash<std::string>()(search_.extraState(game)));
        return key;
    }

private:
    void Mark(int pile) { changed_ |= pile >= 1 && pile < 64 ? uint64_t{1} << pile : ~uint64_t{0}; }

    const WinSearch &search_;
    std::vector<std::vector<short>> groups_;
    std::vector<uint64_t> hashes_;  // each pile's own, as last hashed
    std::vector<uint64_t> piles_;
    uint64_t changed_ = ~uint64_t{0};  // the piles to hash again: all at first
    bool follows_ = false;
};

// The keys of the tables seen, in one array (open addressing): the keys are
// hashes already, and a table costs no allocation of its own.
class SeenKeys {
public:
    // Whether the key is new; it is kept.
    bool Insert(uint64_t key) {
        if (key == 0) {
            const bool added = !zero_;
            zero_ = true;
            return added;
        }
        if (2 * (count_ + 1) > slots_.size())
            Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = key & mask;; i = (i + 1) & mask) {
            if (slots_[i] == key)
                return false;
            if (slots_[i] == 0) {
                slots_[i] = key;
                count_++;
                return true;
            }
        }
    }

private:
    void Grow() {
        std::vector<uint64_t> old(std::max<size_t>(1024, 2 * slots_.size()));
        old.swap(slots_);
        count_ = 0;
        for (uint64_t key : old)
            if (key != 0)
                Insert(key);
    }

    std::vector<uint64_t> slots_;  // 0: free
    size_t count_ = 0;
    bool zero_ = false;  // the key 0, which marks a free slot
};

// The moves worth trying, each with a rank: 0 to a foundation, 1 turning a
// card up, 2 emptying a pile or playing from the waste, 3 the rest onto
// cards, 4 to an empty pile, 5 the deck and the game's own moves, 6 off a
// foundation. Unless places matter, of several empty piles alike (same
// capacity) only the first that takes the card is tried, and a whole pile
// never moves to an empty pile like it; sideways moves are left out unless asked for, and a squared pile (the waste)
// offers only its top card.
// They are left in scratch.candidates.
void Candidates(CGame &game, const WinSearch &search, Scratch &scratch) {
    std::vector<Candidate> &found = scratch.candidates, &toFoundations = scratch.toFoundations;
    found.clear();
    toFoundations.clear();
    const unsigned char flag = gNotEnoughEmptySpacesFlag;
    uint64_t piles = 0;
    for (short to = 2; to <= game.fNumPiles; to++)
        piles |= uint64_t{1} << to;
    for (short from = 2; from <= game.fNumPiles; from++) {
        CPile *src = game.Pile(from);
        const short n = src->GetNumberOfCards();
        const bool fromFoundation = IsFoundation(game, from);
        // No card below the first the game lets move, nor below the top of
        // a stack (or anywhere, where only top cards move).
        short lowest = game.FirstMovableCard(from);
        if (lowest < n && (search.topCardsOnly || dynamic_cast<CStack *>(src)))
            lowest = n;
        for (short card = n; card >= lowest && card >= 1; card--) {
            if (!src->Place(card)->fFaceUp)
                break;
            std::vector<short> &emptyCapacities = scratch.emptyCapacities;
            emptyCapacities.clear();
            // ValidMove is asked only about the piles the game names.
            const uint64_t may = game.PilesThatMayTake(from, card, piles);
            for (short to = 2; to <= game.fNumPiles; to++) {
                if (to == from || !(may >> to & 1) ||
                    !game.ValidMove(from, card, to, game.Pile(to)->GetNumberOfCards()))
                    continue;
                CPile *dst = game.Pile(to);
                const bool toFoundation = IsFoundation(game, to);
                if (!search.sidewaysMoves && !fromFoundation && !toFoundation && dst->GetNumberOfCards() > 0 &&
                    IsSideways(src, card, dst))
                    continue;
                int rank;
                if (fromFoundation) {
                    rank = 6;
                } else if (toFoundation) {
                    rank = 0;
                } else if (dst->GetNumberOfCards() == 0 && search.placesMatter) {
                    rank = 4;
                } else if (dst->GetNumberOfCards() == 0) {
                    if (std::find(emptyCapacities.begin(), emptyCapacities.end(), dst->fCapacity) !=
                        emptyCapacities.end())
                        continue;
                    emptyCapacities.push_back(dst->fCapacity);
                    if (card == 1 && from != game.fDealToPile && dst->fCapacity == src->fCapacity)
                        continue;
                    rank = 4;
                } else if (card > 1 && !src->Place(static_cast<short>(card - 1))->fFaceUp) {
                    rank = 1;
                } else if (card == 1 || from == game.fDealToPile) {
                    rank = 2;
                } else {
                    rank = 3;
                }
                SearchMove move;
                move.from = from;
                move.card = card;
                move.to = to;
                (rank == 0 ? toFoundations : found).push_back({move, rank});
            }
        }
    }
    gNotEnoughEmptySpacesFlag = flag;
    if (search.foundationsFirst && !toFoundations.empty()) {
        found.assign(1, toFoundations.front());
        return;
    }
    found.insert(found.begin(), toFoundations.begin(), toFoundations.end());
    if (search.deckTurns) {
        SearchMove deck;
        deck.kind = SearchMove::kDeck;
        found.push_back({deck, 5});
    }
    if (search.specials) {
        std::vector<SearchMove> own;
        search.specials(game, own);
        for (SearchMove &m : own) {
            m.kind = SearchMove::kSpecial;
            found.push_back({m, 5});
        }
    }
}

// Takes the table back to the undo position, telling `keys` (when given)
// the piles that change.
void UndoTo(short position, Keys *keys = nullptr) {
    if (keys)
        keys->Changed(position, gUndoManager.fPosition);
    while (gUndoManager.fPosition > position) {
        const short before = gUndoManager.fPosition;
        gUndoManager.Undo();
        if (gUndoManager.fPosition >= before)
            break;
    }
}

struct Node {
    int parent;
    SearchMove move;  // the move from the parent
    size_t depth;
    short undoPosition;  // the undo position at this table
};

// Longer lines are not worth replaying.
constexpr size_t kLongestLine = 1000;

// Takes the table from node `at` to node `to`: back through undo to the
// table both lines share, then forward by the moves of the new line.
void GoTo(CGame &game, const WinSearch &search, const std::vector<Node> &nodes, int at, int to,
          std::vector<int> &forward, Keys &keys) {
    forward.clear();
    while (nodes[to].depth > nodes[at].depth) {
        forward.push_back(to);
        to = nodes[to].parent;
    }
    while (nodes[at].depth > nodes[to].depth)
        at = nodes[at].parent;
    while (at != to) {
        forward.push_back(to);
        to = nodes[to].parent;
        at = nodes[at].parent;
    }
    UndoTo(nodes[at].undoPosition, &keys);
    for (auto n = forward.rbegin(); n != forward.rend(); ++n) {
        const short before = gUndoManager.fPosition;
        search.Play(game, nodes[*n].move);
        keys.Changed(before, gUndoManager.fPosition);
    }
}

}  // namespace

std::string SearchMove::Text() const {
    switch (kind) {
    case kDeck: return "deck";
    case kSpecial: return "special " + std::to_string(special);
    default: return std::to_string(from) + ":" + std::to_string(card) + "->" + std::to_string(to);
    }
}

bool WinSearch::Won(CGame &game) const { return won ? won(game) : game.Score() == game.fWinningScore; }

bool WinSearch::Play(CGame &game, const SearchMove &move) const {
    const short before = gUndoManager.fPosition;
    if (move.kind == SearchMove::kDeck) {
        game.FlipDeck(0);
    } else if (move.kind == SearchMove::kSpecial) {
        if (doSpecial)
            doSpecial(game, move);
    } else {
        CPile *pile = game.Pile(move.from);
        CPile *dst = game.Pile(move.to);
        if (!pile || !dst || move.card < 1 || move.card > pile->GetNumberOfCards())
            return false;
        // Asking may set the flag a refused drop shows; only asking here.
        const unsigned char flag = gNotEnoughEmptySpacesFlag;
        const bool valid = game.ValidMove(move.from, move.card, move.to, dst->GetNumberOfCards());
        gNotEnoughEmptySpacesFlag = flag;
        if (!valid)
            return false;
        WEXRect r, top;
        pile->GetCardRect(move.card, &r);
        pile->GetCardRect(pile->GetNumberOfCards(), &top);
        r.Union(&top);
        if (move.card == pile->GetNumberOfCards())
            game.MoveCard(gVelocity, &r, move.from, move.card, move.to, 0, kMoveDropped);
        else
            game.MoveSequenceOfCards(gVelocity, &r, move.from, move.card, move.to, kMoveDropped);
    }
    return gUndoManager.fPosition != before;
}

uint64_t WinSearch::Key(CGame &game) const { return Keys(game, *this).Of(game); }

bool WinSearch::Replay(CGame &game, const std::vector<SearchMove> &moves) const {
    for (const SearchMove &move : moves)
        if (Won(game) || !Play(game, move))
            return false;
    return Won(game);
}

bool WinSearch::Find(CGame &game, std::vector<SearchMove> *moves, long *looked, bool *timedOut) const {
    if (strategy)
        return strategy(*this, game, moves, looked, timedOut);
    moves->clear();
    if (looked)
        *looked = 0;
    if (timedOut)
        *timedOut = false;
    if (Won(game))
        return true;
    const auto started = std::chrono::steady_clock::now();
    const auto outOfTime = [&] {
        return maxSeconds > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > maxSeconds;
    };
    // The tries draw nothing, whatever table the caller keeps.
    HeadlessTable table;
    const short start = gUndoManager.fPosition;
    std::vector<Node> nodes{{-1, {}, 0, start}};
    Keys keys(game, *this);
    keys.FollowRecords(game);
    Scratch scratch;
    SeenKeys seen;
    seen.Insert(keys.Of(game));
    // The most promising table first (or the deepest); of equals, the one found last.
    std::priority_queue<std::pair<long, int>> open;
    open.push({0, 0});
    int at = 0, winner = -1;
    long count = 0;
    for (; winner < 0 && !open.empty() && count < maxTables; count++) {
        // The clock is read now and then: it costs more than a table.
        if (count % 256 == 255 && outOfTime()) {
            if (timedOut)
                *timedOut = true;
            break;
        }
        const int n = open.top().second;
        open.pop();
        GoTo(game, *this, nodes, at, n, scratch.forward, keys);
        at = n;
        if (nodes[n].depth >= kLongestLine)
            continue;
        Candidates(game, *this, scratch);
        const std::vector<Candidate> &candidates = scratch.candidates;
        // A move's sense, lower first: its kind weighed against the game's
        // own order; depth first, the foundations, then the other card moves
        // in the game's order, then the deck and the game's own moves.
        std::vector<long> &sense = scratch.sense;
        sense.clear();
        for (const Candidate &c : candidates) {
            const long own = rank && c.move.kind == SearchMove::kCard ? rank(game, c.move) : 0;
            const long kind = depthFirst ? (c.rank == 0 ? 0 : c.rank == 5 ? 2 : 1) * 1000000L : 50L * c.rank;
            sense.push_back(kind + own);
        }
        std::vector<size_t> &order = scratch.order;
        order.resize(candidates.size());
        for (size_t i = 0; i < order.size(); i++)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sense[a] < sense[b]; });
        std::vector<long> &place = scratch.place;
        place.resize(candidates.size());
        for (size_t k = 0; k < order.size(); k++)
            place[order[k]] = static_cast<long>(k);
        for (size_t i = 0; i < candidates.size(); i++) {
            const Candidate &c = candidates[i];
            const short before = gUndoManager.fPosition;
            if (!Play(game, c.move))
                continue;
            keys.Changed(before, gUndoManager.fPosition);
            if (seen.Insert(keys.Of(game))) {
                nodes.push_back({n, c.move, nodes[n].depth + 1, gUndoManager.fPosition});
                const int child = static_cast<int>(nodes.size() - 1);
                if (Won(game)) {
                    winner = at = child;
                    break;
                }
                open.push({depthFirst ? 1000000L * static_cast<long>(nodes[child].depth) - place[i]
                                      : (promise ? promise(game) : Promise(game, *this, scratch)) - sense[i] -
                                            moveCost * static_cast<long>(nodes[child].depth),
                           child});
            }
            UndoTo(nodes[n].undoPosition, &keys);
        }
    }
    if (looked)
        *looked = count;
    if (winner >= 0)
        for (int n = winner; nodes[n].parent >= 0; n = nodes[n].parent)
            moves->insert(moves->begin(), nodes[n].move);
    UndoTo(start);
    return winner >= 0;
}

void WinSearch::TakeBackTo(short undoPosition) { UndoTo(undoPosition); }
