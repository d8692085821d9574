#include "WinSearch.h"

#include <algorithm>
#include <unordered_set>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "support/RecordingView.h"
#include "tests/engine/TableText.h"

std::string SearchStep::Text() const {
    switch (kind) {
    case kDeck: return "deck";
    case kSpecial: return "special " + std::to_string(special);
    default: return std::to_string(from) + ":" + std::to_string(card) + "->" + std::to_string(to);
    }
}

void PlayStep(CGame &game, const SearchStep &step, const WinSearchOptions &options) {
    if (step.kind == SearchStep::kDeck) {
        game.FlipDeck(0);
        return;
    }
    if (step.kind == SearchStep::kSpecial) {
        options.doSpecial(game, step.special);
        return;
    }
    CPile *from = game.Pile(step.from);
    WEXRect r, top;
    from->GetCardRect(step.card, &r);
    from->GetCardRect(from->GetNumberOfCards(), &top);
    r.Union(&top);
    if (step.card == from->GetNumberOfCards())
        game.MoveCard(gVelocity, &r, step.from, step.card, step.to, 0, 1);
    else
        game.MoveSequenceOfCards(gVelocity, &r, step.from, step.card, step.to, 1);
}

namespace {

class Search {
public:
    Search(CGame &game, const WinSearchOptions &options) : game_(game), options_(options) {}

    bool Run(std::vector<SearchStep> *steps) {
        path_.clear();
        const bool won = Visit();
        if (won)
            *steps = path_;
        return won;
    }

private:
    bool IsFoundation(short p) const {
        return game_.fNumFoundations > 0 && p >= game_.fFirstFoundation &&
               p < game_.fFirstFoundation + game_.fNumFoundations;
    }

    std::string State() {
        return TableText(game_) + (options_.extraState ? " # " + options_.extraState(game_) : "");
    }

    // Candidate steps, the likeliest first: to a foundation, then moves that
    // uncover or empty something, then the rest, then the deck.
    std::vector<SearchStep> Candidates() {
        std::vector<std::pair<int, SearchStep>> ranked;
        const unsigned char flag = gNotEnoughEmptySpacesFlag;
        for (short p = 2; p <= game_.fNumPiles; p++) {
            CPile *from = game_.Pile(p);
            if (!from || IsFoundation(p))
                continue;
            const short n = from->GetNumberOfCards();
            // A squared pile offers only its top card to the mouse.
            const short lowest = dynamic_cast<CStack *>(from) && n > 0 ? n : 1;
            for (short j = n; j >= lowest; j--) {
                if (!from->Place(j)->fFaceUp)
                    break;
                for (short t = 2; t <= game_.fNumPiles; t++) {
                    CPile *to = game_.Pile(t);
                    if (t == p || !to || !game_.ValidMove(p, j, t, to->GetNumberOfCards()))
                        continue;
                    // A whole pile moved to an empty one changes nothing that matters.
                    if (j == 1 && to->GetNumberOfCards() == 0 && p != game_.fDealToPile)
                        continue;
                    int rank = 3;
                    if (IsFoundation(t))
                        rank = 0;
                    else if (j > 1 && !from->Place(j - 1)->fFaceUp)
                        rank = 1;
                    else if (p == game_.fDealToPile || j == 1)
                        rank = 2;
                    else if (to->GetNumberOfCards() == 0)
                        rank = 4;
                    SearchStep step;
                    step.from = p;
                    step.card = j;
                    step.to = t;
                    ranked.push_back({rank, step});
                }
            }
        }
        gNotEnoughEmptySpacesFlag = flag;
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<SearchStep> steps;
        for (const auto &r : ranked)
            steps.push_back(r.second);
        if (options_.deckTurns) {
            SearchStep deck;
            deck.kind = SearchStep::kDeck;
            steps.push_back(deck);
        }
        const int specials = options_.specialCount ? options_.specialCount(game_) : 0;
        for (int k = 0; k < specials; k++) {
            SearchStep special;
            special.kind = SearchStep::kSpecial;
            special.special = k;
            steps.push_back(special);
        }
        return steps;
    }

    bool Visit() {
        if (game_.Score() == game_.fWinningScore)
            return true;
        if (++nodes_ > options_.nodeLimit || path_.size() >= options_.maxDepth || !seen_.insert(State()).second)
            return false;
        ClearDrawLog();
        for (const SearchStep &step : Candidates()) {
            const short before = gUndoManager.fPosition;
            PlayStep(game_, step, options_);
            if (gUndoManager.fPosition == before)
                continue;  // nothing moved
            path_.push_back(step);
            if (Visit())
                return true;
            path_.pop_back();
            while (gUndoManager.fPosition > before)
                gUndoManager.Undo();
        }
        return false;
    }

    CGame &game_;
    const WinSearchOptions &options_;
    std::unordered_set<std::string> seen_;
    std::vector<SearchStep> path_;
    long nodes_ = 0;
};

}  // namespace

bool FindWin(CGame &game, std::vector<SearchStep> *steps, const WinSearchOptions &options) {
    const short start = gUndoManager.fPosition;
    Search search(game, options);
    const bool won = search.Run(steps);
    while (gUndoManager.fPosition > start)
        gUndoManager.Undo();
    return won;
}
