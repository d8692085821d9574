/*
 * Set-up, table drawing and the deal steps that games share. A game's deal fills pile 1 with
 * FillDeck and moves cards out with DealCardTo. Deal runs autoplay with gDoingDeal raised. Draw
 * erases the view, then draws each pile, the score and, when on, the quick-help picture. Every
 * drawing request goes through gSrcRect, gDestRect and gDrawView, set before IssueDrawing.
 */
#include "engine/CGame.h"

#include <cstring>

#include "engine/CPile.h"
#include "engine/CTimer.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "platform/WEXRegion.h"
#include "rendering/DrawingCommands.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"

CGame::~CGame() {
    // Every slot up to kMaxPiles is deleted, not only those up to fNumPiles; empty slots hold
    // null, which delete ignores.
    for (short i = 1; i <= kMaxPiles; i++) {
        delete fPiles[i];
        fPiles[i] = nullptr;
    }
}

void CGame::IGame(unsigned char) {
    fLastShownScore = 0;
    fStartTime = CTimer::Now();
}

void CGame::ITheGame(unsigned char) { VDebugStr("CGame::ITheGame should not be called! Override it."); }

void CGame::Deal() {
    // The flag stays raised while autoplay runs, so that code it reaches can tell a deal's moves
    // from the player's.
    gDoingDeal = 1;
    if (gAutoPlayUpOn)
        SmartAutoPlay();
    gDoingDeal = 0;
}

void CGame::Draw() {
    if (gDrawView) {
        gSrcRect = gDrawView->bounds;
        gDestRect = gDrawView->bounds;
    }
    IssueDrawing(gDrawView, kErase);
    for (short i = 1; i <= fNumPiles; i++)
        if (fPiles[i])
            fPiles[i]->Draw();
    gScoreLeft = fScoreLeft;
    gScoreTop = fScoreTop;
    DrawScore();
    if (gQuickHelpHackOn == 1)
        DrawSpecialHintPICT(0);
}

void CGame::GetHintRect(WEXRect *r) {
    r->Set(static_cast<short>(gWindowWidth - 150), 0, static_cast<short>(gWindowWidth - 20), gWindowHeight);
}

void CGame::AdjustLayout(unsigned char) {}

void CGame::DrawSpecialHintPICT(unsigned char hilite) {
    bool honourHilite = false;
    if (gShowQuickHelp) {
        gPictID = fTraits.quickHelpPicture;
        honourHilite = hilite != 0;
    } else {
        // Without quick help a fixed picture is shown, in its pressed form when hilite is set;
        // only the quick-help picture gets the blend below.
        gPictID = hilite ? 1601 : 1600;
    }
    // The current game, not necessarily this object, says where the picture goes.
    if (gGame)
        gGame->GetHintRect(&gDestRect);
    else
        GetHintRect(&gDestRect);
    IssueDrawing(gDrawView, kDrawImage8);
    gQuickHelpRect = gDestRect;
    if (honourHilite) {
        WEXRegion region;
        region.Set(&gQuickHelpRect);
        PaintHiliteBlend(gDrawView, &region);
    }
}

void CGame::DrawToOffscreen() { VDebugStr("DrawToOffscreen doesn't work yet."); }

void CGame::CheckPilesForAdjustment() {
    for (short i = 1; i <= fNumPiles; i++)
        if (fPiles[i])
            fPiles[i]->CheckForAdjustment();
}

void CGame::FillDeck() {
    CPile *deck = Pile(1);
    if (!deck)
        return;
    // With fNumDecks 2 this adds 104 cards, deck by deck, suits 1 to 4, values 1 to 13, all face
    // down and undrawn.
    for (short d = 0; d < fNumDecks; d++)
        for (short suit = 1; suit <= 4; suit++)
            for (short value = 1; value <= 13; value++)
                deck->AddNewCard(value, suit, 0, 0);
}

void CGame::DrawAllPiles() {
    gDrawView = gOffscreen1;
    for (short i = 1; i <= fNumPiles; i++) {
        if (!fPiles[i])
            continue;
        fPiles[i]->Draw();
        fPiles[i]->CopyFromOffscreen1();
    }
}

void CGame::DealCardTo(short to, unsigned char faceUp, short from) {
    CPile *deck = Pile(from);
    CPile *target = Pile(to);
    if (!deck || !target || deck->GetNumberOfCards() < 1)
        return;
    gDrawView = gOffscreen1;
    short value, suit;
    // Both piles draw into Offscreen 1, so each is copied to the window right after its own
    // change.
    deck->RemoveTopCard(&value, &suit, 1, 0);
    deck->CopyFromOffscreen1();
    target->AddNewCard(value, suit, faceUp, 1);
    target->CopyFromOffscreen1();
}

void CGame::CopyGameName(char *dest, size_t size) const {
    if (size == 0)
        return;
    size_t n = strnlen(fGameName, sizeof fGameName);
    // With size 5 and the name "Café", whose é takes bytes 3 and 4, n starts at 4. Byte 4 is a
    // continuation byte, so n drops to 3 and "Caf" is copied.
    if (n > size - 1) {
        n = size - 1;
        // Never leave half a UTF-8 character behind.
        while (n > 0 && (static_cast<unsigned char>(fGameName[n]) & 0xC0) == 0x80)
            n--;
    }
    memcpy(dest, fGameName, n);
    // The whole rest of dest is zeroed, not just one terminator, so the fixed field carries no
    // stale bytes.
    memset(dest + n, 0, size - n);
}
