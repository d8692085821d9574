#include "games/GameTable.h"

#include <cstring>

#include "games/CGolf.h"
#include "games/CKlondike.h"
#include "games/CMontana.h"
#include "games/CPokerSquare.h"
#include "games/CPyramid.h"
#include "games/CThreeShuffles.h"

namespace {

template <typename T>
CGame *Make() {
    return new T;
}

}  // namespace

const GameTableEntry kGameTable[kNumberOfGames] = {
    {0, "Alisa", "CAlisa", nullptr},
    {1, "Baker's Dozen", "CBakersDozen", nullptr},
    {2, "Black Hole", "CBlackHole", nullptr},
    {3, "Bristol", "CBristol", nullptr},
    {4, "Calculation", "CCalculation", nullptr},
    {5, "Canfield", "CCanfield", nullptr},
    {6, "Carpet", "CCarpet", nullptr},
    {7, "Casino Klondike", "CCasinoKlondike", nullptr},
    {8, "Eight Off", "CEightOff", nullptr},
    {9, "Forty Thieves", "CFortyThieves", nullptr},
    {10, "FreeCell", "CFreeCell", nullptr},
    {11, "Golf", "CGolf", Make<CGolf>},
    {12, "Klondike", "CKlondike", Make<CKlondike>},
    {13, "Montana", "CMontana", Make<CMontana>},
    {14, "Poker Square", "CPokerSquare", Make<CPokerSquare>},
    {15, "Pyramid", "CPyramid", Make<CPyramid>},
    {16, "Spider", "CSpider", nullptr},
    {17, "Spiderette", "CSpiderette", nullptr},
    {18, "Three Shuffles", "CThreeShuffles", Make<CThreeShuffles>},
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
