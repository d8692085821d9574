// The texts and digit pictures of the statistics window.
#include <glib.h>

#include <cstdint>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "platform/WEXResources.h"
#include "shell/players/Players.h"
#include "shell/questions/Questions.h"
#include "shell/players/Statistics.h"
#include "shell/questions/TextIds.h"

namespace {

// Copies the string resource into a std::string; a failed lookup or a null text gives an empty
// string, so c_str() on the result is always usable.
std::string Str(short id) {
    char *text = nullptr;
    return GetStringResource(id, &text) && text ? text : "";
}

// Ids of the useful strings are offsets from text_id::kFirstUsefulString: Useful(9) reads
// kFirstUsefulString + 9.
std::string Useful(short n) { return Str(static_cast<short>(text_id::kFirstUsefulString + n)); }

// G_GNUC_PRINTF(1, 2) lets the compiler check each call's arguments against its format, the format
// being argument 1 and the values starting at argument 2.
std::string Format(const char *format, ...) G_GNUC_PRINTF(1, 2);
// g_strdup_vprintf sizes and fills a new buffer, which is copied into the result and then freed; a
// null buffer gives an empty string.
std::string Format(const char *format, ...) {
    va_list args;
    va_start(args, format);
    gchar *text = g_strdup_vprintf(format, args);
    va_end(args);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

// The game whose statistics are shown, used as the index of every per-game field below; any value
// outside 0 to kStatsGames - 1 falls back to game 0.
short V() { return gGameNumStatsToView >= 0 && gGameNumStatsToView < kStatsGames ? gGameNumStatsToView : 0; }

// Sums of the unsigned fields in 64 bits: they never wrap.
uint64_t U(int32_t value) { return static_cast<uint32_t>(value); }

// A percentage cut to a whole number, held within int's range whatever the counts.
int Percent(int32_t part, int32_t whole) {
    // A whole of 0 gives 0 rather than a division by zero; 1 of 3 gives 33.33, cut to 33.
    const float percent = whole ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
    return percent >= 2147483647.0f ? INT32_MAX : percent <= -2147483648.0f ? INT32_MIN : static_cast<int>(percent);
}

// The count, a space and a unit string: the one id for a count of exactly 1, the many id for any
// other count, 0 included.
std::string CountWithUnit(int64_t count, short one, short many) {
    return Format("%" G_GINT64_FORMAT " %s", static_cast<gint64>(count), Useful(count == 1 ? one : many).c_str());
}

}  // namespace

// Hours are not wrapped at a day: 90061 seconds gives 25:01:01.
std::string MakeTimeString(long seconds) {
    return Format("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>((seconds / 60) % 60),
                  static_cast<int>(seconds % 60));
}

// Losses are games minus wins; 3 wins of 8 games give 3, 5 and 37.5%, and no games gives 0.0%.
std::string CreateWinLossString(const CPlayer *p) {
    const int64_t w = p->fWins[V()], g = p->fGamesPlayed[V()];
    const float percent = g ? 100.0f * static_cast<float>(w) / static_cast<float>(g) : 0.0f;
    return Format("%s%" G_GINT64_FORMAT "%s%" G_GINT64_FORMAT " (%.1f%%)", Str(text_id::kWonPrefix).c_str(),
                  static_cast<gint64>(w), Str(text_id::kLostJoin).c_str(), static_cast<gint64>(g - w), percent);
}

// The sign picks the unit pair and only the magnitude is printed: -4 prints 4 with unit 13, 1
// prints 1 with unit 10.
std::string CreateStreakString(const CPlayer *p) {
    const int64_t n = p->fStreak[V()];
    if (n == 0)
        return Useful(9);
    if (n > 0)
        return CountWithUnit(n, 10, 11);
    return CountWithUnit(-n, 12, 13);
}

std::string CreateBestStreakString(const CPlayer *p) {
    const int32_t n = p->fBestStreak[V()];
    return n == 0 ? Useful(9) : CountWithUnit(n, 10, 11);
}

// fWorstStreak is printed as stored, with the 12 and 13 units that negative current streaks use.
std::string CreateWorstStreakString(const CPlayer *p) {
    const int32_t n = p->fWorstStreak[V()];
    return n == 0 ? Useful(9) : CountWithUnit(n, 12, 13);
}

// With no win there is no fastest win to show. Games whose traits count the score in points print
// fFastestWin as a plain number, the others as hours, minutes and seconds.
std::string CreateTimeString(const CPlayer *p) {
    if (p->fWins[V()] == 0)
        return Useful(16);
    if (TraitsOfGame(V()).scoreIsPoints)
        return Format("%d", p->fFastestWin[V()]);
    return MakeTimeString(p->fFastestWin[V()]);
}

// Integer division truncates: a score sum of 250 over 3 games shows 83, and fewer than one game
// shows 0.
std::string CreateScoreString(const CPlayer *p) {
    const int32_t g = p->fGamesPlayed[V()];
    return Format("%d", g < 1 ? 0 : p->fScoreSum[V()] / g);
}

// Divides by the games counted in both fGamesPlayed and fAWGamesPlayed, summed in 64 bits; no
// games gives 00:00:00.
std::string CreateAverageTimeString(const CPlayer *p) {
    const uint64_t games = U(p->fGamesPlayed[V()]) + U(p->fAWGamesPlayed[V()]);
    return MakeTimeString(static_cast<long>(games ? U(p->fTimeSum[V()]) / games : 0));
}

// Sums fTimeSum over every game, not only the one viewed, and reports whole hours rounded down.
std::string CreateTotalTimeString(const CPlayer *p, unsigned char addCurrent) {
    uint64_t total = 0;
    for (int32_t t : p->fTimeSum)
        total += U(t);
    // Only a window opened during play shows a deal not yet counted.
    if (addCurrent == 1 && V() == gGameChoice && gGameWon != 1 && gWhichPhrase == 0 && gStatsTime > 0)
        total += U(gStatsTime);
    // 7199 seconds gives 1 with kHour, 7200 gives 2 with kHours; anything under 3600 gives
    // kLessThan, 1 and kHour.
    const uint64_t hours = total / 3600;
    const std::string unit = Str(hours <= 1 ? text_id::kHour : text_id::kHours);
    if (hours > 0)
        return Format("%" G_GUINT64_FORMAT " %s", static_cast<guint64>(hours), unit.c_str());
    return Format("%s%d %s", Str(text_id::kLessThan).c_str(), 1, Str(text_id::kHour).c_str());
}

std::string CreateAWWinsString(const CPlayer *p) {
    const int32_t wins = p->fAWWins[V()], a = p->fAWGamesPlayed[V()];
    return Format("%d (%d%%)", wins, Percent(wins, a));
}

std::string CreateAverageUndosString(const CPlayer *p) {
    const uint64_t games = U(p->fGamesPlayed[V()]) + U(p->fAWGamesPlayed[V()]);
    return Format("%" G_GUINT64_FORMAT, static_cast<guint64>(games ? U(p->fUndoSum[V()]) / games : 0));
}

// Cheated wins count as wins here while only fGamesPlayed divides; %.0f rounds, so 2 of 3 shows
// 67%.
std::string CreateWICString(const CPlayer *p) {
    const int32_t g = p->fGamesPlayed[V()];
    const int64_t wins = int64_t{p->fWins[V()]} + p->fCheatedWins[V()];
    const float wic = g ? 100.0f * static_cast<float>(wins) / static_cast<float>(g) : 0.0f;
    return Format("%.0f%%", wic);
}

// Cheats per fair or cheated win, truncated; with no wins of either kind the text is 0.
std::string CreateAverageCheatsString(const CPlayer *p) {
    const uint64_t wins = U(p->fWins[V()]) + U(p->fCheatedWins[V()]);
    if (wins == 0)
        return "0";
    return Format("%" G_GUINT64_FORMAT, static_cast<guint64>(U(p->fCheats[V()]) / wins));
}

// 100 minus the played games, normal and AW, as a share of fDealsEnded: 10 ended with 7 played
// shows 30%.
std::string CreateGSOString(const CPlayer *p) {
    const int32_t ended = p->fDealsEnded[V()];
    if (ended == 0)
        return "-";
    const float played = static_cast<float>(int64_t{p->fGamesPlayed[V()]} + p->fAWGamesPlayed[V()]);
    return Format("%.0f%%", 100.0f - 100.0f * played / static_cast<float>(ended));
}

// A winnable deal always gets Useful(29). Otherwise the remark count is parsed from the
// kRemarkCount string with atoi, so an unparsable count gives 0 and an empty remark, and the
// remark id is kFirstRemark plus the offset GetRandom(n) returns.
std::string CreateRandomBlurbString() {
    if (gGame && gGame->fWinnableDeal)
        return Useful(29);
    const int n = std::atoi(Str(text_id::kRemarkCount).c_str());
    if (n < 1)
        return "";
    return Str(static_cast<short>(text_id::kFirstRemark + GetRandom(static_cast<unsigned short>(n))));
}

// Fills ids with at most 8 picture ids, each digit as 10000 + digit: hour and minute digits are
// left out up to the first nonzero one, the 10012 separator follows the hours only when an hour
// digit was shown, and seconds always take two. 3725 seconds gives 1, 10012, 0, 2, 10012, 0, 5,
// count 7.
void TimePictures(int stats, short *ids, int *count) {
    // Two hour digits: the display stops at 99:59:59.
    const uint32_t s = static_cast<uint32_t>(stats) > 359999u ? 359999u : static_cast<uint32_t>(stats);
    const int h = static_cast<int>(s / 3600), m = static_cast<int>((s / 60) % 60), sec = static_cast<int>(s % 60);
    *count = 0;
    bool shown = false;
    auto digit = [&](int d, bool always) {
        if (d != 0 || shown || always) {
            ids[(*count)++] = static_cast<short>(10000 + d);
            shown = true;
        }
    };
    digit(h / 10, false);
    digit(h % 10, false);
    if (shown)
        ids[(*count)++] = 10012;
    digit(m / 10, false);
    digit(m % 10, false);
    // Written even when no minute digit was: 5 seconds gives 10012, 10000, 10005, count 3.
    ids[(*count)++] = 10012;
    ids[(*count)++] = static_cast<short>(10000 + sec / 10);
    ids[(*count)++] = static_cast<short>(10000 + sec % 10);
}

// Up to 4 ids: the 10013 sign for a negative score, then digits without leading zeros; -7 gives
// 10013, 10007 and 105 gives 10001, 10000, 10005.
void ScorePictures(int score, short *ids, int *count) {
    // Three digits and a sign: the display holds -99 to 999.
    if (score > 999)
        score = 999;
    if (score < -99)
        score = -99;
    const int a = std::abs(score), h = a / 100, t = (a % 100) / 10, u = a % 10;
    *count = 0;
    if (score < 0)
        ids[(*count)++] = 10013;
    if (h)
        ids[(*count)++] = static_cast<short>(10000 + h);
    if (h || t)
        ids[(*count)++] = static_cast<short>(10000 + t);
    ids[(*count)++] = static_cast<short>(10000 + u);
}
