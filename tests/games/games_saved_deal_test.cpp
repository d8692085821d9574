// A deal in play as the game saves it is one the loader takes up again,
// and what no game saves is refused: the judge that the loader and the
// salvage of a damaged preferences file share.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/CKlondike.h"
#include "games/GameTable.h"
#include "games/SavedDeal.h"
#include "platform/WEXCodec.h"
#include "tests/games/GameTest.h"
#include "tests/support/FileBytes.h"

namespace {

// Writes the record with the same Put the game saves with, into a buffer of exactly kRecordSize
// bytes, so each case is judged on the bytes a saved game would hold.
Bytes Stored(const CSavedGame &saved) {
    Bytes bytes(CSavedGame::kRecordSize);
    WEXCodec c(bytes.data(), bytes.size());
    saved.Put(c);
    return bytes;
}

// The cast to const void * picks the codec constructor that takes read-only bytes, unlike the
// writable one in Stored.
bool Usable(const Bytes &bytes) {
    return SavedGameUsable(WEXCodec(static_cast<const void *>(bytes.data()), bytes.size()));
}

using SavedKlondike = GameTest<CKlondike>;

// The name and gGameChoice are set to Klondike before SaveGame, because the judge refuses a record
// naming another game or no game.
TEST_F(SavedKlondike, ADealAsSavedIsTakenUpAndWhatNoGameSavesIsRefused) {
    gGameChoice = kKlondikeId;
    std::snprintf(game.fGameName, sizeof game.fGameName, "Klondike");
    Deal(1234);
    game.SaveGame();
    const CSavedGame saved = gSavedGame;
    // Every case below changes this one record, so an unusable baseline would let each refusal
    // pass for the wrong reason.
    ASSERT_TRUE(Usable(Stored(saved)));
    // The first two cards of the deck, pile 1.
    ASSERT_GE(saved.fPiles[0].fCount, 2);
    // Each case is a label, a change to a copy of the saved record and the expected verdict. A won
    // flag of 1, a challenge flag of 1 with a path, and cards in pile 40 are accepted. Flags
    // outside 0 and 1, bad cards and card counts that leave a card missing or doubled are refused.
    struct Case {
        const char *what;
        std::function<void(CSavedGame &)> change;
        bool usable;
    };
    // clang-format off
    const Case cases[] = {
        {"a challenge with its file", [](CSavedGame &s) { s.fChallenge = 1; std::snprintf(s.fChallengePath, 256, "/tmp/a.chal"); }, true},
        {"cards in a pile the game lacks", [](CSavedGame &s) { s.fPiles[40].fCount = 1; s.fPiles[40].fCards[0] = 0xFF; }, true},
        {"a won deal", [](CSavedGame &s) { s.fWon = 1; }, true},
        {"a won flag of 2", [](CSavedGame &s) { s.fWon = 2; }, false},
        {"a won flag of 0xFF", [](CSavedGame &s) { s.fWon = 0xFF; }, false},
        {"another game's name", [](CSavedGame &s) { std::snprintf(s.fGameName, 50, "Yukon"); }, false},
        {"another game's id", [](CSavedGame &s) { s.fGameID = 22; }, false},
        {"no game's name", [](CSavedGame &s) { std::snprintf(s.fGameName, 50, "Klondyke"); }, false},
        {"no name", [](CSavedGame &s) { s.fGameName[0] = 0; }, false},
        {"a card twice, one missing", [](CSavedGame &s) { s.fPiles[0].fCards[0] = s.fPiles[0].fCards[1]; }, false},
        {"a card missing", [](CSavedGame &s) { s.fPiles[0].fCount--; }, false},
        {"a card more", [](CSavedGame &s) { s.fPiles[1].fCards[s.fPiles[1].fCount++] = 0x01; }, false},
        {"a card of value 14", [](CSavedGame &s) { s.fPiles[0].fCards[0] = 0x0E; }, false},
        {"a card with its invalid bit", [](CSavedGame &s) { s.fPiles[0].fCards[0] |= 0x40; }, false},
        {"a count below 0", [](CSavedGame &s) { s.fPiles[0].fCount = -1; }, false},
        {"a challenge flag of 2", [](CSavedGame &s) { s.fChallenge = 2; std::snprintf(s.fChallengePath, 256, "/tmp/a.chal"); }, false},
        {"a challenge without its file", [](CSavedGame &s) { s.fChallenge = 1; s.fChallengePath[0] = 0; }, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CSavedGame changed = saved;
        c.change(changed);
        // The changed struct is serialised again, so the judge sees the altered bytes.
        EXPECT_EQ(Usable(Stored(changed)), c.usable);
    }
    // A record one byte short is refused even though its contents are otherwise valid.
    Bytes shortRecord = Stored(saved);
    shortRecord.pop_back();
    EXPECT_FALSE(Usable(shortRecord));
}

// Every move of a deal is recorded naming piles of the game, in exactly the
// records its count says; what no game records is refused.
TEST_F(SavedKlondike, AnUndoHistoryAsSavedHoldsAndWhatNoGameRecordsIsRefused) {
    // Two draws from the deck leave two recorded moves. The moved flag is set to 1, a value the
    // judge accepts.
    Deal(1234);
    game.FlipDeck(0);
    game.FlipDeck(0);
    gUndoManager.fMovedFlag = 1;
    // Two records are needed because each move record is 20 bytes, and the cases at offsets 20 and
    // 22 rewrite the second record's piles.
    ASSERT_GE(gUndoManager.fCount, 2);
    struct Case {
        const char *what;
        std::function<void(Bytes &header, Bytes &moves)> change;
        short piles;
        bool holds;
    };
    // A negative short passes through as its two's complement, so -14 is stored as 0xFFF2.
    auto put16 = [](Bytes &b, size_t at, short v) { WEXCodec(b.data(), b.size()).Put16(at, static_cast<uint16_t>(v)); };
    // clang-format off
    const Case cases[] = {
        {"as saved", [](Bytes &, Bytes &) {}, CKlondike::kHeader.piles, true},
        {"of a game with fewer piles", [](Bytes &, Bytes &) {}, 0, false},
        {"a move from a pile the game lacks", [&](Bytes &, Bytes &m) { put16(m, 20, 14); }, CKlondike::kHeader.piles, false},
        {"a move to pile 0", [&](Bytes &, Bytes &m) { put16(m, 22, 0); }, CKlondike::kHeader.piles, false},
        {"a pile turned from one the game lacks", [&](Bytes &, Bytes &m) { put16(m, 20, -14); }, CKlondike::kHeader.piles, false},
        {"one record more than the count", [](Bytes &, Bytes &m) { m.resize(m.size() + 20); }, CKlondike::kHeader.piles, false},
        {"one record less", [](Bytes &, Bytes &m) { m.resize(m.size() - 20); }, CKlondike::kHeader.piles, false},
        {"a moved flag of 2", [&](Bytes &h, Bytes &) { put16(h, 2, 2); }, CKlondike::kHeader.piles, false},
        {"a position past the count", [&](Bytes &h, Bytes &) { put16(h, 6, 9); }, CKlondike::kHeader.piles, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The buffers are rebuilt for each case at the sizes the history reports, so the resize
        // cases leave the move bytes 20 longer or shorter than the header's count.
        Bytes header(CUndoManager::kHeaderSize), moves(gUndoManager.MovesSize());
        WEXCodec h(header.data(), header.size()), m(moves.data(), moves.size());
        gUndoManager.PutHeader(h);
        gUndoManager.PutMoves(m);
        c.change(header, moves);
        // The pile count comes from the case: passing 0 makes even the unchanged history name
        // piles the judged game lacks.
        EXPECT_EQ(
            CUndoManager::StoredHistoryHolds(WEXCodec(static_cast<const void *>(header.data()), header.size()),
                                             WEXCodec(static_cast<const void *>(moves.data()), moves.size()), c.piles),
            c.holds);
    }
}

}  // namespace
