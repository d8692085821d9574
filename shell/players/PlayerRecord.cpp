// The 'plyr' record, field by field.
#include "shell/players/CPlayer.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/WEXCodec.h"

namespace {

using namespace player_layout;

// The arrays in their stored order, from kStats and from kFastest.
template <class Player, class Visit>
void VisitStats(Player &p, Visit visit) {
    auto first = {p.fWins,    p.fGamesPlayed, p.fDealsEnded, p.fScoreSum,
                  p.fTimeSum, p.fStreak,      p.fBestStreak, p.fWorstStreak};
    size_t at = kStats;
    for (auto *a : first)
        visit(a, at), at += kArray;
    auto second = {p.fFastestWin, p.fAWGamesPlayed, p.fAWWins, p.fUndoSum, p.fReservedStats, p.fCheatedWins, p.fCheats};
    at = kFastest;
    for (auto *a : second)
        visit(a, at), at += kArray;
}

template <class Player, class Visit>
void VisitOptions(Player &p, Visit visit) {
    auto first = {&p.fSoundOn,         &p.fMusicOn,       &p.fShowQuickHelp, &p.fLeftHanded,
                  &p.fWinnableGamesOn, &p.fFlyingCardsOn, &p.fBackgroundType};
    size_t at = kOptions;
    for (auto *o : first)
        visit(o, at), at += 2;
    auto second = {&p.fAutoPlayUpOn,          &p.fShowStatsAfterGame, &p.fShowScore,      &p.fShowPlayableCards,
                   &p.fAskIfTheyWantToGiveUp, &p.fPlayRandomGames,    &p.fUseWeaselVoice, &p.fAltCardFaces,
                   &p.fMusicVolume,           &p.fLastFairScore};
    at = kMoreOptions;
    for (auto *o : second)
        visit(o, at), at += 2;
}

template <size_t N>
void Terminate(char (&text)[N]) {
    text[N - 1] = 0;
}

}  // namespace

void CPlayer::Put(WEXCodec &c) const {
    c.Put16(kKeys, static_cast<uint16_t>(fPlyrKey));
    c.Put16(kKeys + 2, static_cast<uint16_t>(fSaveKey));
    c.Put16(kKeys + 4, static_cast<uint16_t>(fUndoKey));
    c.PutBytes(kName, fName, sizeof fName);
    VisitStats(*this, [&](const int32_t *a, size_t at) {
        for (size_t g = 0; g < kStatsGames; g++)
            c.Put32(at + 4 * g, static_cast<uint32_t>(a[g]));
    });
    c.PutBytes(kStreakFlags, fStreakRecordFlag, sizeof fStreakRecordFlag);
    c.Put32(kDealTime, static_cast<uint32_t>(fDealTime));
    c.Put32(kDealUndos, static_cast<uint32_t>(fDealUndos));
    VisitOptions(*this, [&](const short *o, size_t at) { c.Put16(at, static_cast<uint16_t>(*o)); });
    c.PutBytes(kBackgroundName, fBackgroundName, sizeof fBackgroundName);
    c.PutBytes(kCompareName, fCompareName, sizeof fCompareName);
    c.Put16(kNumSongs, static_cast<uint16_t>(fNumSongs));
    c.PutBytes(kSongs, fSongs, sizeof fSongs);
    c.PutBytes(kSongOnCD, fSongOnCD, sizeof fSongOnCD);
    c.Put16(kNumPlayOrder, static_cast<uint16_t>(fNumPlayOrder));
    for (size_t k = 0; k < kMaxSongs; k++)
        c.Put16(kPlayOrder + 2 * k, static_cast<uint16_t>(fPlayOrder[k]));
    c.Put16(kFollowsFocus, static_cast<uint16_t>(fMusicFollowsFocus));
    c.Put16(kExtPlayer, static_cast<uint16_t>(fUseExtMIDIPlayer));
    c.PutBytes(kMidiCmdLine, fMidiCmdLine, sizeof fMidiCmdLine);
}

bool CPlayer::Get(const WEXCodec &c) {
    if (c.size() != kRecordSize)
        return false;
    fPlyrKey = c.GetS16(kKeys);
    fSaveKey = c.GetS16(kKeys + 2);
    fUndoKey = c.GetS16(kKeys + 4);
    c.GetBytes(kName, fName, sizeof fName);
    VisitStats(*this, [&](int32_t *a, size_t at) {
        for (size_t g = 0; g < kStatsGames; g++)
            a[g] = c.GetS32(at + 4 * g);
    });
    c.GetBytes(kStreakFlags, fStreakRecordFlag, sizeof fStreakRecordFlag);
    fDealTime = c.GetS32(kDealTime);
    fDealUndos = c.GetS32(kDealUndos);
    VisitOptions(*this, [&](short *o, size_t at) { *o = c.GetS16(at); });
    c.GetBytes(kBackgroundName, fBackgroundName, sizeof fBackgroundName);
    c.GetBytes(kCompareName, fCompareName, sizeof fCompareName);
    fNumSongs = c.GetS16(kNumSongs);
    c.GetBytes(kSongs, fSongs, sizeof fSongs);
    c.GetBytes(kSongOnCD, fSongOnCD, sizeof fSongOnCD);
    fNumPlayOrder = c.GetS16(kNumPlayOrder);
    for (size_t k = 0; k < kMaxSongs; k++)
        fPlayOrder[k] = c.GetS16(kPlayOrder + 2 * k);
    fMusicFollowsFocus = c.GetS16(kFollowsFocus);
    fUseExtMIDIPlayer = c.GetS16(kExtPlayer);
    c.GetBytes(kMidiCmdLine, fMidiCmdLine, sizeof fMidiCmdLine);

    // What the music code indexes with must stay inside the tables.
    if (fNumSongs < 0)
        fNumSongs = 0;
    if (fNumSongs > kMaxSongs)
        fNumSongs = kMaxSongs;
    if (fNumPlayOrder < 0)
        fNumPlayOrder = 0;
    if (fNumPlayOrder > kMaxSongs)
        fNumPlayOrder = kMaxSongs;
    for (short &song : fPlayOrder)
        if (song < 0 || song >= fNumSongs)
            song = -1;
    Terminate(fName);
    Terminate(fBackgroundName);
    Terminate(fCompareName);
    for (auto &song : fSongs)
        Terminate(song);
    Terminate(fMidiCmdLine);
    return true;
}

namespace {

// The text field of n bytes (at most 256) ends in a NUL.
bool Ends(const WEXCodec &c, size_t at, size_t n) {
    char bytes[256];
    c.GetBytes(at, bytes, n);
    return std::memchr(bytes, 0, n) != nullptr;
}

bool ZeroOrOne(int value) { return value == 0 || value == 1; }

}  // namespace

bool CPlayer::Sound(const WEXCodec &c, short id) {
    if (c.size() != kRecordSize)
        return false;
    const short key = c.GetS16(kKeys);
    if (key != id && key != -1)
        return false;
    for (size_t at : {kKeys + 2, kKeys + 4})
        if (c.GetS16(at) < -1 || c.GetS16(at) == 0x7FFF)
            return false;

    char name[sizeof fName];
    c.GetBytes(kName, name, sizeof name);
    if (!Ends(c, kName, sizeof fName) || !name[0] || !g_utf8_validate(name, -1, nullptr))
        return false;
    for (const char *p = name; *p; p = g_utf8_next_char(p))
        if (g_unichar_iscntrl(g_utf8_get_char(p)))
            return false;

    // Counters only grow from 0; the reserved array is only ever zeroed.
    CPlayer p;
    p.Get(c);
    for (const int32_t *a : {p.fWins, p.fGamesPlayed, p.fDealsEnded, p.fTimeSum, p.fBestStreak, p.fWorstStreak,
                             p.fAWGamesPlayed, p.fAWWins, p.fCheatedWins})
        for (size_t g = 0; g < kStatsGames; g++)
            if (a[g] < 0)
                return false;
    for (size_t g = 0; g < kStatsGames; g++)
        if (p.fReservedStats[g] != 0 || !ZeroOrOne(p.fStreakRecordFlag[g]))
            return false;

    bool options = true;
    VisitOptions(p, [&](const short *o, size_t) {
        if (o != &p.fBackgroundType && o != &p.fMusicVolume && o != &p.fLastFairScore && !ZeroOrOne(*o))
            options = false;
    });
    if (!options || !ZeroOrOne(p.fMusicFollowsFocus) || !ZeroOrOne(p.fUseExtMIDIPlayer))
        return false;
    if (p.fBackgroundType < 0 || p.fBackgroundType > 4 || p.fMusicVolume < 0 || p.fMusicVolume > 256)
        return false;

    for (size_t text : {kBackgroundName, kMidiCmdLine})
        if (!Ends(c, text, 256))
            return false;
    if (!Ends(c, kCompareName, sizeof fCompareName))
        return false;
    // The song table as stored, before Get made it safe.
    const short songs = c.GetS16(kNumSongs), order = c.GetS16(kNumPlayOrder);
    if (songs < 0 || songs > kMaxSongs || order < 0 || order > kMaxSongs)
        return false;
    for (size_t k = 0; k < kMaxSongs; k++) {
        if (!Ends(c, kSongs + 256 * k, 256) || !ZeroOrOne(c.GetU8(kSongOnCD + k)))
            return false;
        const short song = c.GetS16(kPlayOrder + 2 * k);
        if (static_cast<short>(k) < order && (song < 0 || song >= songs))
            return false;
    }
    return true;
}

namespace {

constexpr size_t kMaxNameBytes = sizeof CPlayer::fName - 1;

// The bytes of UTF-8 text that fit in at most `room`, whole characters only.
size_t FittingBytes(const char *utf8, size_t room) {
    const size_t length = std::strlen(utf8);
    if (length <= room)
        return length;
    const char *end = g_utf8_find_prev_char(utf8, utf8 + room + 1);
    return end ? static_cast<size_t>(end - utf8) : 0;
}

// The bytes of text before a last character cut inside it (to fit a
// field, or by a NUL written over it), as UTF-8 has them; all of them when
// there is no such cut, or when Latin-1 reads the text as a name typed in
// Latin-1 would be: plain ASCII before the cut, no C1 control after it, and
// no more characters than the name dialog takes (a field's end is where a
// cut falls).
size_t UncutLength(const char *text) {
    const size_t length = std::strlen(text);
    const char *end = nullptr;
    if (g_utf8_validate(text, -1, &end) ||
        g_utf8_get_char_validated(end, static_cast<gssize>(std::strlen(end))) != static_cast<gunichar>(-2))
        return length;
    const size_t cut = static_cast<size_t>(end - text);
    bool latin1 = length <= static_cast<size_t>(kMaxNameChars);
    for (size_t i = 0; i < length && latin1; i++) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        latin1 = i < cut ? byte < 0x80 : byte < 0x80 || byte >= 0xA0;
    }
    return latin1 ? length : cut;
}

// Whether UTF-8 text holds a character that shows: not a blank, a control
// or a format character.
bool Visible(const char *text) {
    for (const char *c = text; *c; c = g_utf8_next_char(c))
        if (g_unichar_isgraph(g_utf8_get_char(c)))
            return true;
    return false;
}

// UTF-8 text without blanks at its ends, unless it is nothing else.
std::string Trimmed(const std::string &text) {
    const char *begin = text.c_str(), *end = begin + text.size();
    while (begin < end && g_unichar_isspace(g_utf8_get_char(begin)))
        begin = g_utf8_next_char(begin);
    while (begin < end) {
        const char *last = g_utf8_find_prev_char(begin, end);
        if (!last || !g_unichar_isspace(g_utf8_get_char(last)))
            break;
        end = last;
    }
    return begin < end ? std::string(begin, end) : text;
}

}  // namespace

void MendName(char *name, const char *text) {
    const std::string uncut(text, UncutLength(text));
    // Another program may have stored it in Latin-1.
    gchar *converted = g_utf8_validate(uncut.c_str(), -1, nullptr)
                           ? g_strdup(uncut.c_str())
                           : g_convert(uncut.c_str(), -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
    // A pasted tab or line break: a stored name is printable.
    std::string printable;
    for (const char *c = converted ? converted : ""; *c; c = g_utf8_next_char(c)) {
        if (g_unichar_iscntrl(g_utf8_get_char(c)))
            printable += ' ';
        else
            printable.append(c, static_cast<size_t>(g_utf8_next_char(c) - c));
    }
    g_free(converted);
    const std::string kept = Trimmed(printable.substr(0, FittingBytes(printable.c_str(), kMaxNameBytes)));
    std::memcpy(name, kept.c_str(), kept.size() + 1);
}

void NumberName(char *name, const char *text, int n) {
    const std::string suffix = " " + std::to_string(n);
    const size_t length = FittingBytes(text, kMaxNameBytes - suffix.size());
    std::memcpy(name, text, length);
    std::memcpy(name + length, suffix.c_str(), suffix.size() + 1);
}

bool CPlayer::Mend(WEXCodec &c, short id, const char *unnamed) {
    if (c.size() != kRecordSize)
        return false;
    // Its own key, as the program writes it, and the compare name every
    // player is given and keeps: bytes that merely lie where a player was
    // (an entry moved off its record) are no player's.
    char compare[sizeof fCompareName];
    c.GetBytes(kCompareName, compare, sizeof compare);
    if (c.GetS16(kKeys) != id || std::strncmp(compare, "Comparison Player", sizeof compare) != 0)
        return false;
    char stored[sizeof fName + 1] = {};
    c.GetBytes(kName, stored, sizeof fName);
    // Get clips the song counts, turns play-order entries that name no song
    // into -1 and ends every text.
    CPlayer p;
    p.Get(c);
    MendName(p.fName, stored);
    if (!p.fName[0])
        return false;
    // Control characters mend to blanks, and a name of nothing else to one
    // no player can read or tell from another's: it takes the name the
    // program gives a player who gives none (unnamed, as the name dialog
    // does), and the salvage numbers it as any other name a player before
    // has ("Player 2"), so that each player is told apart in the menu and
    // the message.
    if (!Visible(p.fName))
        MendName(p.fName, unnamed);
    if (!p.fName[0])
        return false;

    for (short *k : {&p.fSaveKey, &p.fUndoKey})
        if (*k < -1 || *k == 0x7FFF)
            *k = -1;
    for (int32_t *a : {p.fWins, p.fGamesPlayed, p.fDealsEnded, p.fTimeSum, p.fBestStreak, p.fWorstStreak,
                       p.fAWGamesPlayed, p.fAWWins, p.fCheatedWins})
        for (size_t g = 0; g < kStatsGames; g++)
            a[g] = std::max(a[g], 0);
    for (size_t g = 0; g < kStatsGames; g++) {
        p.fReservedStats[g] = 0;
        p.fStreakRecordFlag[g] = p.fStreakRecordFlag[g] ? 1 : 0;
    }
    VisitOptions(p, [&](short *o, size_t) {
        if (o == &p.fBackgroundType)
            *o = std::clamp<short>(*o, 0, 4);
        else if (o == &p.fMusicVolume)
            *o = std::clamp<short>(*o, 0, 256);
        else if (o != &p.fLastFairScore)
            *o = std::clamp<short>(*o, 0, 1);
    });
    p.fMusicFollowsFocus = std::clamp<short>(p.fMusicFollowsFocus, 0, 1);
    p.fUseExtMIDIPlayer = std::clamp<short>(p.fUseExtMIDIPlayer, 0, 1);
    for (char &onCD : p.fSongOnCD)
        onCD = onCD ? 1 : 0;
    // The play order in use keeps the entries that name songs.
    short kept = 0;
    for (short k = 0; k < p.fNumPlayOrder; k++)
        if (p.fPlayOrder[k] >= 0)
            p.fPlayOrder[kept++] = p.fPlayOrder[k];
    for (short k = kept; k < p.fNumPlayOrder; k++)
        p.fPlayOrder[k] = -1;
    p.fNumPlayOrder = kept;
    p.Put(c);
    return true;
}
