#include "games/GameTable.h"

#include <cstring>

#include "games/CAlisa.h"
#include "games/CBakersDozen.h"
#include "games/CBlackHole.h"
#include "games/CBristol.h"
#include "games/CCalculation.h"
#include "games/CCanfield.h"
#include "games/CCarpet.h"
#include "games/CCasinoKlondike.h"
#include "games/CEightOff.h"
#include "games/CFortyThieves.h"
#include "games/CFreeCell.h"
#include "games/CGolf.h"
#include "games/CKlondike.h"
#include "games/CMontana.h"
#include "games/CPokerSquare.h"
#include "games/CPyramid.h"
#include "games/CSpider.h"
#include "games/CSpiderette.h"
#include "games/CThreeShuffles.h"
#include "games/CTowers.h"
#include "games/CWestcliff.h"
#include "games/CWhitehead.h"
#include "games/CYukon.h"

namespace {

template <typename T>
CGame *Make() {
    return new T;
}

}  // namespace

const GameTableEntry kGameTable[kGameCount] = {
    {0, "Alisa", "CAlisa", Make<CAlisa>},
    {1, "Baker's Dozen", "CBakersDozen", Make<CBakersDozen>},
    {2, "Black Hole", "CBlackHole", Make<CBlackHole>},
    {3, "Bristol", "CBristol", Make<CBristol>},
    {4, "Calculation", "CCalculation", Make<CCalculation>},
    {5, "Canfield", "CCanfield", Make<CCanfield>},
    {6, "Carpet", "CCarpet", Make<CCarpet>},
    {7, "Casino Klondike", "CCasinoKlondike", Make<CCasinoKlondike>},
    {8, "Eight Off", "CEightOff", Make<CEightOff>},
    {9, "Forty Thieves", "CFortyThieves", Make<CFortyThieves>},
    {10, "FreeCell", "CFreeCell", Make<CFreeCell>},
    {11, "Golf", "CGolf", Make<CGolf>},
    {12, "Klondike", "CKlondike", Make<CKlondike>},
    {13, "Montana", "CMontana", Make<CMontana>},
    {14, "Poker Square", "CPokerSquare", Make<CPokerSquare>},
    {15, "Pyramid", "CPyramid", Make<CPyramid>},
    {16, "Spider", "CSpider", Make<CSpider>},
    {17, "Spiderette", "CSpiderette", Make<CSpiderette>},
    {18, "Three Shuffles", "CThreeShuffles", Make<CThreeShuffles>},
    {19, "Towers", "CTowers", Make<CTowers>},
    {20, "Westcliff", "CWestcliff", Make<CWestcliff>},
    {21, "Whitehead", "CWhitehead", Make<CWhitehead>},
    {22, "Yukon", "CYukon", Make<CYukon>},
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
