// The cards of a table as text, to compare whole tables in tests:
// "AS" a face-up ace of spades, "(AS)" face down; piles separated by " | ".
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
