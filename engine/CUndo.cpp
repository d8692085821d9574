/*
 * Records each move of a deal in a 1-based array: fCount records exist, fPosition is the last in
 * effect, and records above it form the redo tail. AddMove writes after fPosition and so drops
 * that tail, while AddForceMove appends after fCount; forced records chain, so one Undo or Redo
 * takes a user move together with the program's moves it caused. FitsGame checks each record
 * against the current piles before it is replayed, and a misfit empties the history. SaveUndo and
 * Load keep it in the player's key file as a 10-byte header and 20 bytes per record.
 */
#include "engine/CUndo.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "engine/RecordKeys.h"
#include "platform/WEXApp.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/Saturating.h"
#include "platform/WEXKeyFile.h"
#include "rendering/ZAVServices.h"

CUndoManager gUndoManager;

int gDoingUndo = 0;
int gUndoIsRedo = 0;
int gCanDoUndo = 0;
int gCanDoRedo = 0;

namespace {

const KeyFileRecordType kHeaderType = KeyFileType("undh");
const KeyFileRecordType kMovesType = KeyFileType("undm");

// Record 0 carries nothing in the old format; here it keeps whether autoplay
// was on at the deal, behind this mark, so a replay after a load knows.
const uint32_t kAutoPlayMark = WEXFourChars("auto");

// -1 when there is no game or Pile gives no pile for that number; FitsGame takes -1 as a pile the
// game lacks.
short CountOf(short pile) {
    CPile *p = gGame ? gGame->Pile(pile) : nullptr;
    return p ? p->GetNumberOfCards() : -1;
}

// The area of a run, from the given card up to the pile's top card; the pile must exist.
WEXRect RunRect(short pile, short card) {
    WEXRect r, top;
    CPile *p = gGame->Pile(pile);
    p->GetCardRect(card, &r);
    p->GetCardRect(p->GetNumberOfCards(), &top);
    r.Union(&top);
    return r;
}

WEXRect CardRect(short pile, short card) {
    WEXRect r;
    gGame->Pile(pile)->GetCardRect(card, &r);
    return r;
}

// A stored header must describe the records that follow it.
bool HistoryFits(int count, int position, int capacity, long size) {
    // Example: count 3, position 2, capacity 511 needs at least (3+1)*20 = 80 bytes, record 0
    // included; a 60-byte record fails.
    return position >= 0 && count >= position && count <= CUndoManager::kMaxRecords &&
           capacity <= CUndoManager::kMaxRecords && capacity >= count && (static_cast<long>(count) + 1) * 20 <= size;
}

}  // namespace

void CUndo::IUndo(short from, short card, short to, short toIdx, bool flip, bool forced) {
    fFrom = from;
    fTo = to;
    fCard = card;
    fToIdx = toIdx;
    fFlip = flip;
    fForced = forced;
}

bool CUndo::FitsGame(bool backwards) const {
    if (!gGame)
        return false;
    // A flip is checked as a whole pile: both piles must exist and differ, and the target must
    // hold both counts together. Backwards swaps the roles, as DoUndo turns fTo over onto -fFrom.
    if (fFrom < 0) {
        const short source = backwards ? fTo : static_cast<short>(-fFrom);
        const short target = backwards ? static_cast<short>(-fFrom) : fTo;
        if (source == target || CountOf(source) < 0 || CountOf(target) < 0)
            return false;
        return CountOf(target) + CountOf(source) <= gGame->Pile(target)->fCapacity;
    }
    const short fromCount = CountOf(fFrom);
    const short toCount = CountOf(fTo);
    if (fromCount < 0 || toCount < 0)
        return false;
    // The pile the cards leave, the index of the first of them, and the pile they go to.
    const short source = backwards ? fTo : fFrom;
    const short first = backwards ? fToIdx : fCard;
    const short sourceCount = backwards ? toCount : fromCount;
    const short target = backwards ? fFrom : fTo;
    // The run is first..top of the source. Example: a source of 7 cards with first 5 moves 3
    // cards, so a target of 10 cards needs capacity 13.
    if (first < 1 || first > sourceCount)
        return false;
    // Cards moved within one pile need no room.
    if (source == target)
        return true;
    CPile *t = gGame->Pile(target);
    return t->GetNumberOfCards() + (sourceCount - first + 1) <= t->fCapacity;
}

bool CUndo::DoUndo() {
    // The kind handed to the game is 9 whenever pile 1 takes part, otherwise 6; DoRedo uses 7
    // instead of 6.
    const short kind = (fFrom == 1 || fTo == 1) ? 9 : 6;
    if (fFrom < 0) {
        gGame->FlipPile(fTo, static_cast<short>(-fFrom));
        return fForced != 0;
    }
    // Is the recorded card the target's top, one card goes back with the record's flip flag;
    // otherwise the run from fToIdx up goes back as a sequence. True carries the undo on: a forced
    // record, or a single card moved within one pile.
    if (fToIdx == CountOf(fTo)) {
        WEXRect r = CardRect(fTo, fToIdx);
        gGame->MoveCard(gVelocity, &r, fTo, fToIdx, fFrom, fFlip != 0, kind);
        return fTo == fFrom || fForced != 0;
    }
    WEXRect r = RunRect(fTo, fToIdx);
    gGame->MoveSequenceOfCards(gVelocity, &r, fTo, fToIdx, fFrom, kind);
    return fForced != 0;
}

// From, to, card and toIdx as 16 bits at 0, 2, 4, 6; unused, flip and forced as 32 bits at 8, 12,
// 16.
void CUndo::Put(WEXCodec &c, size_t o) const {
    c.Put16(o, static_cast<uint16_t>(fFrom));
    c.Put16(o + 2, static_cast<uint16_t>(fTo));
    c.Put16(o + 4, static_cast<uint16_t>(fCard));
    c.Put16(o + 6, static_cast<uint16_t>(fToIdx));
    c.Put32(o + 8, static_cast<uint32_t>(fUnused));
    c.Put32(o + 12, static_cast<uint32_t>(fFlip));
    c.Put32(o + 16, static_cast<uint32_t>(fForced));
}

void CUndo::Get(const WEXCodec &c, size_t o) {
    fFrom = c.GetS16(o);
    fTo = c.GetS16(o + 2);
    fCard = c.GetS16(o + 4);
    fToIdx = c.GetS16(o + 6);
    fUnused = c.GetS32(o + 8);
    // Any nonzero stored flag reads as 1.
    fFlip = c.GetS32(o + 12) != 0;
    fForced = c.GetS32(o + 16) != 0;
}

CUndoManager::CUndoManager() { CommonInit(); }

CUndoManager::~CUndoManager() { delete[] fRecords; }

// The constructor runs CommonInit alone; this also refreshes the Edit menu.
void CUndoManager::IUndoManager() {
    CommonInit();
    gServices().RefreshEditMenu();
}

// With fCapacity 511 the growth below asks for 1023, allocating 1024 records with index 0 unused.
void CUndoManager::CommonInit() {
    gMovedACard = 0;
    fMovedFlag = 0;
    fCount = 0;
    fPosition = 0;
    fCapacity = 511;
    fAutoPlayAtDeal = 1;
    gDoingUndo = 0;
    gCanDoUndo = 0;
    gCanDoRedo = 0;
    delete[] fRecords;
    fRecords = nullptr;  // nothing for the growth to copy
    IncreaseArraySize();
    // Should that fail, a one-record array keeps fRecords non-null and capacity 0 makes the first
    // AddMove try to grow again.
    if (!fRecords) {
        fCapacity = 0;
        fRecords = new CUndo[1];
    }
}

bool CUndoManager::Grow(int capacity) {
    // A capacity not above the current one, or a failed allocation, returns false and keeps the
    // old array.
    capacity = std::min(capacity, kMaxRecords);
    if (capacity <= fCapacity)
        return false;
    CUndo *grown = new (std::nothrow) CUndo[capacity + 1];
    if (!grown)
        return false;
    // Every record the old array holds: count may already point past it.
    if (fRecords)
        std::copy(fRecords, fRecords + fCapacity + 1, grown);
    delete[] fRecords;
    fRecords = grown;
    fCapacity = static_cast<short>(capacity);
    return true;
}

void CUndoManager::IncreaseArraySize() {
    VDebugStr("Going to increase Undo array size!");
    // Each step adds 512 records, e.g. 1023 to 1535; at kMaxRecords it fails with a beep.
    if (!Grow(fCapacity + 512)) {
        Beep();
        VDebugStr("Couldn't increase undo buffer size.");
    }
}

void CUndoManager::AddMove(short from, short card, short to, short toIdx, bool flip) {
    // The record goes right after fPosition, so undone moves beyond it are dropped: count 5 at
    // position 3 gives record 4 and count 4.
    const int count = fPosition + 1;
    // The comma expression grows the array only when the count passes it, then checks again; on
    // failure nothing is recorded, the count is unchanged and both menu items go off.
    if (count > kMaxRecords || (count > fCapacity && (IncreaseArraySize(), count > fCapacity))) {
        VDebugStr("Ran out of Undo space.");
        gCanDoUndo = 0;
        gCanDoRedo = 0;
        return;
    }
    fCount = static_cast<short>(count);
    fPosition = fCount;
    fRecords[fCount].IUndo(from, card, to, toIdx, flip, false);
    FixMenu();
}

void CUndoManager::AddForceMove(short from, short card, short to, short toIdx, bool flip) {
    // Appends after fCount whatever fPosition is; a failure records nothing and leaves the menu
    // flags as they were.
    const int count = fCount + 1;
    if (count > kMaxRecords || (count > fCapacity && (IncreaseArraySize(), count > fCapacity))) {
        VDebugStr("Out of space while adding a 'force' move. This is bad.");
        return;
    }
    fCount = static_cast<short>(count);
    fPosition = fCount;
    fRecords[fCount].IUndo(from, card, to, toIdx, flip, true);
    FixMenu();
}

void CUndoManager::Refuse(const char *what) {
    VDebugStr("Undo record %d does not fit the game (%s): history emptied.", fPosition, what);
    gDoingUndo = 0;
    // The deal was played all the same: it still counts as touched.
    const unsigned char moved = gMovedACard;
    // IUndoManager zeroes gMovedACard, hence the copy taken before it.
    IUndoManager();
    gMovedACard = moved;
}

void CUndoManager::Undo() {
    bool again = true;
    while (again) {
        again = false;
        // Each pass counts one undo for the deal, a pass that finds nothing to undo as well.
        if (fDealUndos)
            SaturatingIncrease(*fDealUndos, 1);
        gDoingUndo = 1;
        gUndoIsRedo = 0;
        if (fPosition == 0 || fCount < 1 || fPosition > fCount) {
            VDebugStr("too many undo's");
        } else {
            if (!fRecords[fPosition].FitsGame(true)) {
                Refuse("undo");
                return;
            }
            // A forced record answers true, so the loop goes on down to the user move that caused
            // it.
            again = fRecords[fPosition].DoUndo();
            fPosition--;
            FixMenu();
        }
        gDoingUndo = 0;
    }
}

void CUndoManager::Redo() {
    if (fPosition >= fCount)
        return;  // no redo tail: the menu item is off
    gDoingUndo = 1;
    gUndoIsRedo = 1;
    bool again = true;
    // Each step takes one back off the deal's undo count; the loop goes on while the record after
    // the one redone is forced.
    while (again && fPosition < fCount) {
        if (fDealUndos)
            SaturatingIncrease(*fDealUndos, -1);
        fPosition++;
        if (!fRecords[fPosition].FitsGame(false)) {
            Refuse("redo");
            return;
        }
        again = DoRedo(fPosition);
    }
    gCanDoUndo = 1;
    gCanDoRedo = fPosition < fCount;
    gServices().RefreshEditMenu();
    gDoingUndo = 0;
}

bool CUndoManager::DoRedo(short n) {
    // n outside 1..fCount, or no game, plays nothing and answers false.
    if (n < 1 || n > fCount || !gGame)
        return false;
    const CUndo &u = fRecords[n];
    const short kind = (u.fFrom == 1 || u.fTo == 1) ? 9 : 7;
    if (u.fFrom < 0) {
        gGame->FlipPile(static_cast<short>(-u.fFrom), u.fTo);
        return false;
    }
    // The source's top card moves alone with the record's flip flag; otherwise the run from fCard
    // up moves as a sequence.
    if (u.fCard == CountOf(u.fFrom)) {
        WEXRect r = CardRect(u.fFrom, u.fCard);
        gGame->MoveCard(gVelocity, &r, u.fFrom, u.fCard, u.fTo, u.fFlip != 0, kind);
    } else {
        WEXRect r = RunRect(u.fFrom, u.fCard);
        gGame->MoveSequenceOfCards(gVelocity, &r, u.fFrom, u.fCard, u.fTo, kind);
    }
    return n < fCount && IsThisAForceMove(static_cast<short>(n + 1));
}

bool CUndoManager::IsThisAForceMove(short n) const { return n >= 1 && n <= fCount && fRecords[n].fForced != 0; }

void CUndoManager::FixMenu() {
    // Past the count the menu flags are left as they are.
    if (fPosition > fCount)
        return;
    if (fPosition == 0) {
        gCanDoUndo = 0;
        gCanDoRedo = fCount > 0;
    } else {
        gCanDoUndo = 1;
        gCanDoRedo = fPosition < fCount;
    }
    gServices().RefreshEditMenu();
}

// Only the pointer is rewound here, no card moves; each record in effect counts as an undo, so
// position 12 adds 12. If autoplay was on at the deal but is off now, one SmartAutoPlay runs with
// autoplay and gDoingDeal on for the call.
void CUndoManager::ResetUndoPointer() {
    if (fDealUndos)
        SaturatingIncrease(*fDealUndos, fPosition);
    gDoingUndo = 1;
    fPosition = 0;
    if (fCount > 0 && gAutoPlayUpOn == 0 && fAutoPlayAtDeal == 1 && gGame) {
        VDebugStr("Autoplay was on during the original Deal. Now it is off. So we will force an AutoPlay right now.");
        const unsigned char old = gAutoPlayUpOn;
        gAutoPlayUpOn = 1;
        gDoingDeal = 1;
        gGame->SmartAutoPlay();
        gDoingDeal = 0;
        gAutoPlayUpOn = old;
    }
    gDoingUndo = 0;
}

void CUndoManager::SetPlayer(WEXKeyFile *file, short *undoKey, int *dealUndos) {
    fFile = file;
    fUndoKey = undoKey;
    fDealUndos = dealUndos;
}

// Ten bytes: the moved flag as 32 bits at 0, then count, position and capacity as 16 bits at 4, 6
// and 8.
void CUndoManager::PutHeader(WEXCodec &c) const {
    c.Put32(0, static_cast<uint32_t>(fMovedFlag));
    c.Put16(4, static_cast<uint16_t>(fCount));
    c.Put16(6, static_cast<uint16_t>(fPosition));
    c.Put16(8, static_cast<uint16_t>(fCapacity));
}

// The codec must hold MovesSize bytes; record k starts at k*20, record 0 holding the mark and the
// autoplay flag.
void CUndoManager::PutMoves(WEXCodec &c) const {
    c.Put32(0, kAutoPlayMark);
    c.Put16(4, static_cast<uint16_t>(fAutoPlayAtDeal));
    for (short k = 1; k <= fCount; k++)
        fRecords[k].Put(c, k * CUndo::kStoredSize);
}

void CUndoManager::Load(short piles) {
    // Emptied first, so each early return below leaves an empty history.
    IUndoManager();
    const short key = fUndoKey ? *fUndoKey : -1;
    if (key == -1 || !fFile) {
        VDebugStr("Player has no undo header information yet");
        VDebugStr("Player has no undo move information yet");
        // An empty list that grows at its first move.
        delete[] fRecords;
        fRecords = new CUndo[1];
        fCapacity = 0;
        FixMenu();
        return;
    }

    long headerSize = 0;
    short status = fFile->GetSize(kHeaderType, key, &headerSize);
    unsigned char header[kHeaderSize] = {};
    // A header of any size but 10 bytes counts as kKFBadSize and is not read.
    if (status == 0 && headerSize == static_cast<long>(kHeaderSize))
        status = fFile->Read(kHeaderType, key, header);
    else if (status == 0)
        status = kKFBadSize;
    if (status != 0) {
        VDebugStr("Error loading Undo Header in CUndoManager::Load - Error #%d", status);
        return;  // the empty history of IUndoManager
    }
    const WEXCodec h(static_cast<const void *>(header), sizeof header);
    const int moved = h.GetS32(0);
    const int count = h.GetS16(4);
    const int position = h.GetS16(6);
    int capacity = h.GetS16(8);

    long size = 0;
    status = fFile->GetSize(kMovesType, key, &size);
    if (status != 0)
        size = 0;
    // A moves record larger than the capacity allows sets it, rounded up to whole records: 105
    // bytes give (105+19)/20 = 6; an unreadable size gives 0.
    if (size > static_cast<long>(capacity) * 20)
        VDebugStr("Assertion failed. result was %d", status);
    if (status != 0 || size > static_cast<long>(capacity) * 20) {
        VDebugStr("Bad undm size - adjusting it.");
        capacity = static_cast<int>((static_cast<unsigned long>(size) + 19) / 20);
    }
    // Only a history that can hold its count is read at all.
    std::unique_ptr<unsigned char[]> bytes;
    if (HistoryFits(count, position, capacity, size)) {
        bytes.reset(new (std::nothrow) unsigned char[size]);
        status = bytes ? fFile->Read(kMovesType, key, bytes.get()) : static_cast<short>(kKFNoMemory);
        if (status != 0)
            VDebugStr("Error saving moves in SaveUndo - Error #%d", status);
    }
    const WEXCodec m(static_cast<const void *>(bytes.get()), bytes ? static_cast<size_t>(size) : 0);
    CUndo *records = nullptr;
    // Records are allocated only for a history that passes every check against the game's pile
    // count.
    if (bytes && status == 0 && StoredHistoryHolds(h, m, piles))
        records = new (std::nothrow) CUndo[capacity + 1];
    if (!records) {
        VDebugStr("Damaged undo history (count %d, position %d, capacity %d, %ld bytes): emptied.", count, position,
                  capacity, size);
        // A refused history stays empty but keeps the header's moved flag, low byte only.
        gMovedACard = static_cast<unsigned char>(moved & 0xFF);
        return;
    }
    // Record 0 stays default; its stored bytes serve only the autoplay flag below.
    for (int k = 1; k <= count; k++)
        records[k].Get(m, k * CUndo::kStoredSize);
    delete[] fRecords;
    fRecords = records;
    fCapacity = static_cast<short>(capacity);
    fCount = static_cast<short>(count);
    fPosition = static_cast<short>(position);
    fMovedFlag = moved;
    // Without the mark autoplay is taken as on at the deal.
    fAutoPlayAtDeal = m.GetU32(0) == kAutoPlayMark ? m.GetS16(4) : 1;
    gDoingUndo = 0;
    FixMenu();
    gMovedACard = static_cast<unsigned char>(fMovedFlag & 0xFF);
}

// Applies Load's capacity adjustment so both agree, then wants exactly (count+1)*20 bytes: count 2
// needs 60. Piles must lie in 1..piles, a flip's source read as -fFrom; card indexes are left to
// FitsGame at replay.
bool CUndoManager::StoredHistoryHolds(const WEXCodec &header, const WEXCodec &moves, short piles) {
    if (header.size() != kHeaderSize)
        return false;
    const int moved = header.GetS32(0), count = header.GetS16(4);
    const long size = static_cast<long>(moves.size());
    int capacity = header.GetS16(8);
    // Load takes a larger moves record as the capacity.
    if (size > static_cast<long>(capacity) * 20)
        capacity = static_cast<int>((size + 19) / 20);
    if ((moved != 0 && moved != 1) || !HistoryFits(count, header.GetS16(6), capacity, size) ||
        size != (count + 1L) * static_cast<long>(CUndo::kStoredSize))
        return false;
    auto named = [piles](short pile) { return pile >= 1 && pile <= piles; };
    for (int k = 1; k <= count; k++) {
        CUndo u;
        u.Get(moves, k * CUndo::kStoredSize);
        if (!named(u.fFrom < 0 ? static_cast<short>(-u.fFrom) : u.fFrom) || !named(u.fTo))
            return false;
    }
    return true;
}

// Bytes 6 to 19 of record 0 must all be zero, as SaveUndo's zero-filled buffer leaves them.
bool CUndoManager::FirstRecordAsWritten(const WEXCodec &moves) {
    if (moves.size() < CUndo::kStoredSize || moves.GetU32(0) != kAutoPlayMark)
        return false;
    const short autoPlay = moves.GetS16(4);
    if (autoPlay != 0 && autoPlay != 1)
        return false;
    for (size_t at = 6; at < CUndo::kStoredSize; at++)
        if (moves.GetU8(at) != 0)
            return false;
    return true;
}

void CUndoManager::SaveUndo() {
    // Taken before anything can fail, so the flag holds even when nothing is written.
    fMovedFlag = gMovedACard ? 1 : 0;
    if (!fFile || !fUndoKey)
        return;
    // A player without a history gets a free id of the header type; the same id keys the moves
    // record.
    if (*fUndoKey == -1)
        *fUndoKey = FindUnusedKey(*fFile, kHeaderType);
    if (*fUndoKey == -1) {
        VDebugStr("Error in CUndoManager::SaveUndo - Error #%d", kKFNotFound);
        return;
    }
    unsigned char header[kHeaderSize] = {};
    WEXCodec h(header, sizeof header);
    PutHeader(h);
    short status = fFile->Write(kHeaderType, *fUndoKey, sizeof header, header);
    // A failed header write is only logged; the moves are written all the same.
    if (status != 0)
        VDebugStr("Error in CUndoManager::SaveUndo - Error #%d", status);
    // Zero-filled, so record 0's spare bytes stay zero; MovesSize covers every record, redo tail
    // included: count 4 gives 100 bytes.
    std::unique_ptr<unsigned char[]> moves(new (std::nothrow) unsigned char[MovesSize()]());
    if (!moves) {
        VDebugStr("Error saving moves in SaveUndo - Error #%d", -108);
        return;
    }
    WEXCodec m(moves.get(), MovesSize());
    PutMoves(m);
    status = fFile->Write(kMovesType, *fUndoKey, static_cast<long>(MovesSize()), moves.get());
    if (status != 0)
        VDebugStr("Error saving moves in SaveUndo - Error #%d", status);
}
