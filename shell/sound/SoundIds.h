// The sound ids of ZAV.txt that the shell plays. A voice of several lines
// plays one of count ids from first, at random.
#pragma once

struct VoiceLines {
    short first;
    short count;
};

namespace sound_id {

// Effects.
constexpr short kCardFlies = 5003;      // a card's flight
constexpr short kCardFliesBack = 5004;  // a card's flight back at an undo
constexpr short kWhoIsPlaying = 14000;  // the player-name dialog opens; plays without the voice option

// Voices.
constexpr VoiceLines kAreYouSure{10000, 4};  // a question opens
constexpr VoiceLines kWon{12100, 9};
constexpr VoiceLines kLost{12200, 8};
constexpr VoiceLines kFastestWin{12400, 4};
constexpr VoiceLines kRecordStreak{12500, 2};
constexpr VoiceLines kTiedBestStreak{12600, 2};
constexpr VoiceLines kLongWinningStreak{12700, 6};
constexpr VoiceLines kSlowWin{12800, 3};
constexpr VoiceLines kQuickWin{12900, 6};
constexpr VoiceLines kBadLoss{13200, 6};
constexpr VoiceLines kLosingStreakOver{13500, 4};
constexpr VoiceLines kCheatedWin{13600, 5};
constexpr VoiceLines kCheckingRecord{13700, 5};  // the statistics window opened during play
constexpr VoiceLines kHello{14001, 6};
constexpr short kNoCheatInChallenge = 14003;  // a greeting that also answers a cheat asked for in a challenge
constexpr short kUhOh = 14500;                // an error message opens

}  // namespace sound_id
