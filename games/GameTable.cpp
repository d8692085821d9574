#include "games/GameTable.h"

#include <cstring>

#include "games/CAlisa.h"
#include "games/CBakersDozen.h"
#include "games/CBlackHole.h"
#include "games/CBristol.h"
#include "games/CCalculation.h"
#include "games/CCarpet.h"
#include "games/CKlondike.h"

namespace {

template <typename T>
CGame *Make() {
    return new T;
}

}  // namespace

const GameTableEntry kGameTable[kNumberOfGames] = {
    {0, "Alisa", "CAlisa", Make<CAlisa>},
    {1, "Baker's Dozen", "CBakersDozen", Make<CBakersDozen>},
    {2, "Black Hole", "CBlackHole", Make<CBlackHole>},
    {3, "Bristol", "CBristol", Make<CBristol>},
    {4, "Calculation", "CCalculation", Make<CCalculation>},
    {5, "Canfield", "CCanfield", nullptr},
    {6, "Carpet", "CCarpet", Make<CCarpet>},
    {7, "Casino Klondike", "CCasinoKlondike", nullptr},
    {8, "Eight Off", "CEightOff", nullptr},
    {9, "Forty Thieves", "CFortyThieves", nullptr},
    {10, "FreeCell", "CFreeCell", nullptr},
    {11, "Golf", "CGolf", nullptr},
    {12, "Klondike", "CKlondike", Make<CKlondike>},
    {13, "Montana", "CMontana", nullptr},
    {14, "Poker Square", "CPokerSquare", nullptr},
    {15, "Pyramid", "CPyramid", nullptr},
    {16, "Spider", "CSpider", nullptr},
    {17, "Spiderette", "CSpiderette", nullptr},
    {18, "Three Shuffles", "CThreeShuffles", nullptr},
    {19, "Towers", "CTowers", nullptr},
    {20, "Westcliff", "CWestcliff", nullptr},
    {21, "Whitehead", "CWhitehead", nullptr},
    {22, "Yukon", "CYukon", nullptr},
};

const GameTableEntry *FindGameByName(const char *name) {
    if (!name)
        return nullptr;
    for (const GameTableEntry &entry : kGameTable)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

CGame *MakeGameByName(const char *name) {
    const GameTableEntry *entry = FindGameByName(name);
    return entry && entry->make ? entry->make() : nullptr;
}
