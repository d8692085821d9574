// Undo and redo: every move of a deal is recorded so that it can be taken
// back and played again, and the history is kept per player in the
// preferences file as 'undh' (header) and 'undm' (the records).
#pragma once

#include <cstddef>

#include "engine/CGame.h"

class WEXCodec;
class WEXKeyFile;

// One recorded move, stored as a 20-byte big-endian image.
class CUndo {
public:
    static constexpr size_t kStoredSize = 20;

    void IUndo(short from, short card, short to, short toIdx, bool flip, bool forced);
    // Plays the record backwards; true when the undo must go on to the record before.
    bool DoUndo();
    // Whether the record names piles and cards the current game holds, for
    // playing it backwards (or forwards).
    bool FitsGame(bool backwards) const;

    void Put(WEXCodec &codec, size_t offset) const;
    void Get(const WEXCodec &codec, size_t offset);

    short fFrom = 0;  // negative: a whole pile turned over from pile -fFrom
    short fTo = 0;
    short fCard = 0;   // index in the source pile of the (first) card moved
    short fToIdx = 0;  // index it takes in the target pile
    int fUnused = 0;   // stored bytes 8-11, no meaning
    int fFlip = 0;     // the card changes its face
    int fForced = 0;   // made by the program as a consequence of a user move
};

class CUndoManager {
public:
    static constexpr int kMaxRecords = 32767;  // count and position are shorts
    static constexpr size_t kHeaderSize = 10;

    CUndoManager();
    ~CUndoManager();
    CUndoManager(const CUndoManager &) = delete;
    CUndoManager &operator=(const CUndoManager &) = delete;

    void IUndoManager();
    void CommonInit();
    void AddMove(short from, short card, short to, short toIdx, bool flip);
    void AddForceMove(short from, short card, short to, short toIdx, bool flip);
    void Undo();
    void Redo();
    bool DoRedo(short n);
    void FixMenu();
    void ResetUndoPointer();
    void IncreaseArraySize();
    bool IsThisAForceMove(short n) const;

    // Where the current player's history lives. The player code links the
    // player when it becomes current: the preferences file, the player's
    // record id (-1: none yet) and the player's undo count of the deal.
    void SetPlayer(WEXKeyFile *file, short *undoKey, int *dealUndos);
    // Takes the stored history when StoredHistoryHolds it for a game of
    // that many piles; otherwise the history is empty.
    void Load(short piles = CGame::kMaxPiles);
    void SaveUndo();

    // The stored images; a header or record set that fails its checks
    // leaves the history empty and answers false.
    void PutHeader(WEXCodec &codec) const;
    size_t MovesSize() const { return (static_cast<size_t>(fCount) + 1) * CUndo::kStoredSize; }
    void PutMoves(WEXCodec &codec) const;
    // Whether a stored header and moves record make a history as the
    // program writes it for a game of that many piles: a header of
    // kHeaderSize bytes with a moved flag of 0 or 1 and a position within
    // the count, and exactly the moves the count says, each naming piles
    // the game has. Load takes nothing else.
    static bool StoredHistoryHolds(const WEXCodec &header, const WEXCodec &moves, short piles);
    // Whether a stored moves record begins as SaveUndo writes it: its first
    // record, which Load takes any bytes for, holds the autoplay mark, a
    // flag of 0 or 1 and zeros.
    static bool FirstRecordAsWritten(const WEXCodec &moves);

    int fMovedFlag = 0;
    short fCount = 0;
    short fPosition = 0;
    short fCapacity = 0;
    short fAutoPlayAtDeal = 0;
    CUndo *fRecords = nullptr;  // fCapacity + 1 records; record 0 unused

private:
    bool Grow(int capacity);
    // Empties the history after a record that does not fit the game.
    void Refuse(const char *what);

    WEXKeyFile *fFile = nullptr;
    short *fUndoKey = nullptr;
    int *fDealUndos = nullptr;
};

extern CUndoManager gUndoManager;

extern int gDoingUndo;   // an undo, redo or rewind runs: moves are not recorded
extern int gUndoIsRedo;  // the last step was a redo
extern int gCanDoUndo;   // state of the Edit menu's Undo item
extern int gCanDoRedo;   // state of the Edit menu's Redo item
