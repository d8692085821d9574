// The cards of a table as text, to set piles and compare whole tables in
// tests: "AS" a face-up ace of spades, "(AS)" face down; piles separated by
// " | ".
#pragma once

#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"

inline std::string CardText(CPile *pile, short i) {
    static const char *values = "?A23456789TJQK";
    static const char *suits = "?SCDH";
    short v, s;
    pile->GetCardInfo(i, &v, &s);
    std::string name{values[v >= 0 && v <= 13 ? v : 0], suits[s >= 0 && s <= 4 ? s : 0]};
    return pile->Place(i)->fFaceUp ? name : "(" + name + ")";
}

inline std::string PileText(CPile *pile) {
    std::string text;
    for (short i = 1; i <= pile->GetNumberOfCards(); i++)
        text += (i > 1 ? " " : "") + CardText(pile, i);
    return text;
}

inline std::string TableText(CGame &game) {
    std::string text;
    for (short p = 1; p <= game.fNumPiles; p++)
        text += (p > 1 ? " | " : "") + PileText(game.Pile(p));
    return text;
}

// Sets a pile's cards from "(KS) QH JC", bottom first, brackets face down.
inline void SetPileCards(CPile *pile, const std::string &cards) {
    const std::string values = "A23456789TJQK", suits = "SCDH";
    while (pile->GetNumberOfCards() > 0) {
        short v, s;
        pile->RemoveTopCard(&v, &s, 0, 0);
    }
    for (size_t i = 0; i < cards.size();) {
        if (cards[i] == ' ') {
            i++;
            continue;
        }
        const bool down = cards[i] == '(';
        if (down)
            i++;
        pile->AddNewCard(static_cast<short>(values.find(cards[i]) + 1),
                         static_cast<short>(suits.find(cards[i + 1]) + 1), down ? 0 : 1, 0);
        i += down ? 3 : 2;
    }
}
