/*
 * Stages plays the search on the game itself: a node is a line of moves from its stage's base, and
 * GoTo reaches it by undoing to where the current line parts from it, then replaying the rest
 * through WinSearch::Play. Within a stage, Choices lists the card moves and a priority queue
 * expands tables by StageScore plus a share of the move's sense, less their depth. Every table
 * reached is kept as an end. Once the stage's budget is spent, Stage deals from the best ends and
 * calls itself for the next stage. One seen_ set spans all stages, and operator() runs everything
 * under a HeadlessTable, then takes every move back.
 */
#include "search/StagedSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <queue>
#include <unordered_set>
#include <utility>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "search/HeadlessTable.h"

namespace {

bool FaceUp(CPile *pile, short i) { return pile->Place(i)->fFaceUp; }

struct Card {
    short value, suit;
};

Card CardOf(CPile *pile, short i) {
    Card c;
    pile->GetCardInfo(i, &c.value, &c.suit);
    return c;
}

// Card `i` lies face up on a face-up card one higher (of its suit, when asked).
bool OnOneHigher(CPile *pile, short i, bool sameSuit) {
    // Card 1 has nothing beneath it, so it never counts as lying on one higher.
    if (i <= 1 || !FaceUp(pile, static_cast<short>(i - 1)))
        return false;
    const Card c = CardOf(pile, i), below = CardOf(pile, static_cast<short>(i - 1));
    return below.value == c.value + 1 && (!sameSuit || below.suit == c.suit);
}

// Every field is compared, so GoTo keeps only the moves both lines truly share.
bool SameMove(const SearchMove &a, const SearchMove &b) {
    return a.kind == b.kind && a.from == b.from && a.card == b.card && a.to == b.to && a.special == b.special;
}

struct Choice {
    SearchMove move;
    int sense;  // higher is tried sooner
};

// The card moves worth trying, the most productive first. A complete suit
// going to a foundation is the only choice when there is one (it can only
// free a column). A card already lying on one higher moves only onto one of
// its own suit from one of another suit; of empty columns only the first is
// tried, and never for a whole column.
std::vector<Choice> Choices(CGame &game) {
    std::vector<Choice> found;
    const short firstFoundation = game.fFirstFoundation;
    // 0 means none. The loop stops at the first empty foundation, and the column loop below does
    // the same.
    short emptyFoundation = 0;
    for (short f = firstFoundation; f < firstFoundation + game.fNumFoundations && !emptyFoundation; f++)
        if (game.Pile(f)->GetNumberOfCards() == 0)
            emptyFoundation = f;
    short emptyColumn = 0;
    for (short p = 2; p < firstFoundation && !emptyColumn; p++)
        if (game.Pile(p)->GetNumberOfCards() == 0)
            emptyColumn = p;
    // ValidMove may set this flag. It is put back on both return paths, so asking leaves it as
    // found.
    const unsigned char flag = gNotEnoughEmptySpacesFlag;
    for (short from = 2; from < firstFoundation; from++) {
        CPile *src = game.Pile(from);
        const short n = src->GetNumberOfCards();
        // Walks down from the top card; the break below stops at the first card that does not lie
        // on one higher of its suit.
        for (short card = n; card >= 1 && FaceUp(src, card); card--) {
            if (card < n && !OnOneHigher(src, static_cast<short>(card + 1), true))
                break;  // only runs of one suit move
            SearchMove move;
            move.from = from;
            move.card = card;
            // Any move to an empty foundation ends the listing at once as the sole choice.
            if (emptyFoundation && game.ValidMove(from, card, emptyFoundation, 0)) {
                move.to = emptyFoundation;
                gNotEnoughEmptySpacesFlag = flag;
                return {{move, 1000}};
            }
            const bool turnsUp = card > 1 && !FaceUp(src, static_cast<short>(card - 1));
            const bool onHigher = OnOneHigher(src, card, false);
            const bool onOwnSuit = OnOneHigher(src, card, true);
            const Card c = CardOf(src, card);
            for (short to = 2; to < firstFoundation; to++) {
                CPile *dst = game.Pile(to);
                const short m = dst->GetNumberOfCards();
                // An empty column is tried only when it is the first one. A whole column (card 1)
                // or a card already on its own suit never goes there.
                if (to == from || (m == 0 && (to != emptyColumn || card == 1 || onOwnSuit)))
                    continue;
                const bool inSuit = m > 0 && CardOf(dst, m).suit == c.suit;
                // A card already on one higher goes only onto a card of its own suit, and only
                // from a card of another suit.
                if (m > 0 && onHigher && (onOwnSuit || !inSuit))
                    continue;
                if (!game.ValidMove(from, card, to, m))
                    continue;
                move.to = to;
                // A move onto its own suit that also turns a card up scores 40 + 30 = 70; a move
                // to an empty column that uncovers nothing scores -20.
                const int sense = (inSuit ? 40 : 0) + (turnsUp ? 30 : 0) + (card == 1 ? 30 : 0) - (m == 0 ? 20 : 0);
                found.push_back({move, sense});
            }
        }
    }
    gNotEnoughEmptySpacesFlag = flag;
    // Being stable, the sort keeps the pile order among equal senses.
    std::stable_sort(found.begin(), found.end(), [](const Choice &a, const Choice &b) { return a.sense > b.sense; });
    return found;
}

// One search from the deal: the line of moves played to the table now,
// with the undo position before each, and the tables seen in any stage.
class Stages {
public:
    Stages(const StagedSearch &settings, const WinSearch &search, CGame &game)
        : settings_(settings), search_(search), game_(game), started_(std::chrono::steady_clock::now()) {
        // The deal's own table counts as seen, so no line ever comes back to it.
        seen_.insert(search.Key(game));
    }

    // Searches the stage at the table now: true with the win in `line_`.
    bool Stage() {
        const std::vector<SearchMove> base = line_;
        struct Node {
            int parent;
            SearchMove move;
        };
        // Node 0 is the stage's starting table; its parent of -1 ends lineTo's walk.
        std::vector<Node> nodes{{-1, {}}};
        // Collects the node's moves from last to first, adds the base in reverse, then reverses
        // the whole into deal order.
        const auto lineTo = [&](int n) {
            std::vector<SearchMove> line;
            for (; nodes[n].parent >= 0; n = nodes[n].parent)
                line.push_back(nodes[n].move);
            line.insert(line.end(), base.rbegin(), base.rend());
            std::reverse(line.begin(), line.end());
            return line;
        };
        // With pile 1 empty no deal is left, so this stage gets lastStageTables and never deals.
        const bool last = game_.Pile(1)->GetNumberOfCards() == 0;
        const long limit = last ? settings_.lastStageTables : settings_.stageTables;
        // Highest promise first; of equal promise, the higher node index, which was found later.
        std::priority_queue<std::pair<long, int>> open;
        std::vector<std::pair<long, int>> ends{{StageScore(game_), 0}};
        open.push({ends.front().first, 0});
        // Both count and looked_ rise per table expanded; OutOfBudget weighs looked_, which spans
        // all stages.
        for (long count = 0; !open.empty() && count < limit && !OutOfBudget(); count++, looked_++) {
            const int n = open.top().second;
            open.pop();
            GoTo(lineTo(n));
            const size_t depth = line_.size() - base.size();
            for (const Choice &choice : Choices(game_)) {
                if (!Push(choice.move))
                    continue;
                if (seen_.insert(search_.Key(game_)).second) {
                    nodes.push_back({n, choice.move});
                    // The winning move is still played, so line_ already holds the whole win.
                    if (search_.Won(game_))
                        return true;
                    const long score = StageScore(game_);
                    ends.push_back({score, static_cast<int>(nodes.size() - 1)});
                    // Score 500, sense 70 and depth 3 give 500 + 7 - 6 = 501.
                    const long promise = score + choice.sense / 10 - 2 * static_cast<long>(depth);
                    open.push({promise, static_cast<int>(nodes.size() - 1)});
                }
                // Back to node n's table before the next choice is played.
                Pop();
            }
        }
        if (last)
            return false;
        // Deal from the best tables in turn, of each score one.
        std::stable_sort(ends.begin(), ends.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        int tried = 0;
        for (size_t i = 0; i < ends.size() && tried < settings_.tries && !OutOfBudget(); i++) {
            // Equal scores sit together after the stable sort, so only the first-found end of each
            // score is dealt from.
            if (i > 0 && ends[i].first == ends[i - 1].first)
                continue;
            GoTo(lineTo(ends[i].second));
            SearchMove deal;
            deal.kind = SearchMove::kDeck;
            // A deal that leaves the undo position unchanged fails Push and is not counted as a
            // try.
            if (!Push(deal))
                continue;
            tried++;
            // The next stage starts with line_ as its base. If it fails, the next GoTo undoes its
            // moves.
            if (seen_.insert(search_.Key(game_)).second && Stage())
                return true;
        }
        return false;
    }

    bool OutOfBudget() {
        // Once timed out it stays out. The clock is read only every 256th call, when a time limit
        // is set.
        if (looked_ >= search_.maxTables || timedOut_)
            return true;
        if (search_.maxSeconds > 0 && ++clock_ % 256 == 0)
            timedOut_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() > search_.maxSeconds;
        return timedOut_;
    }

    void UndoAll() {
        // The first undo position is the one before any move, so all of line_ is taken back.
        if (!undoAt_.empty())
            WinSearch::TakeBackTo(undoAt_.front());
        line_.clear();
        undoAt_.clear();
    }

    std::vector<SearchMove> line_;
    long looked_ = 0;
    bool timedOut_ = false;

private:
    bool Push(const SearchMove &move) {
        // Kept so that Pop and GoTo can take back exactly this move.
        const short before = gUndoManager.fPosition;
        if (!search_.Play(game_, move))
            return false;
        line_.push_back(move);
        undoAt_.push_back(before);
        return true;
    }
    void Pop() {
        WinSearch::TakeBackTo(undoAt_.back());
        line_.pop_back();
        undoAt_.pop_back();
    }
    // Back to where the two lines part, then on along `line`.
    void GoTo(const std::vector<SearchMove> &line) {
        // Length of the prefix the two lines share.
        size_t common = 0;
        while (common < line_.size() && common < line.size() && SameMove(line_[common], line[common]))
            common++;
        if (common < line_.size()) {
            WinSearch::TakeBackTo(undoAt_[common]);
            line_.resize(common);
            undoAt_.resize(common);
        }
        for (size_t i = common; i < line.size(); i++)
            Push(line[i]);
    }

    const StagedSearch &settings_;
    const WinSearch &search_;
    CGame &game_;
    std::vector<short> undoAt_;  // the undo position before each move of line_
    // Table keys from every stage, so a table reached in an earlier stage is not expanded again.
    std::unordered_set<uint64_t> seen_;
    std::chrono::steady_clock::time_point started_;
    long clock_ = 0;
};

}  // namespace

// Foundation cards add 40 each and empty columns 120. Each face-down card costs 50; a face-up card
// adds 15 on one higher of its suit and 4 on one higher of another. A card on a face-up card it
// does not follow costs 8. A column of a face-down card, then 8 and 7 of spades, scores -50 + 0 +
// 15 = -35.
long StageScore(CGame &game) {
    long score = 0;
    for (short f = game.fFirstFoundation; f < game.fFirstFoundation + game.fNumFoundations; f++)
        score += 40L * game.Pile(f)->GetNumberOfCards();
    for (short p = 2; p < game.fFirstFoundation; p++) {
        CPile *pile = game.Pile(p);
        const short n = pile->GetNumberOfCards();
        if (n == 0)
            score += 120;
        for (short i = 1; i <= n; i++) {
            if (!FaceUp(pile, i))
                score -= 50;
            else if (OnOneHigher(pile, i, true))
                score += 15;
            else if (OnOneHigher(pile, i, false))
                score += 4;
            else if (i > 1 && FaceUp(pile, static_cast<short>(i - 1)))
                score -= 8;
        }
    }
    return score;
}

bool StagedSearch::operator()(const WinSearch &search, CGame &game, std::vector<SearchMove> *moves, long *looked,
                              bool *timedOut) const {
    moves->clear();
    // The tries draw nothing, whatever table the caller keeps.
    HeadlessTable table;
    Stages stages(*this, search, game);
    // A table already won succeeds with no moves.
    const bool won = search.Won(game) || stages.Stage();
    if (won)
        *moves = stages.line_;
    if (looked)
        *looked = stages.looked_;
    if (timedOut)
        *timedOut = stages.timedOut_;
    // Leaves the game as the caller handed it over, with or without a win.
    stages.UndoAll();
    return won;
}
