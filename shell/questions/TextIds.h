// The string ids of ZAV.txt that the shell asks for, by window and subsystem.
// An id named as a first one begins a numbered run: first + n.
#pragma once

namespace text_id {

// Every dialog.
constexpr short kOk = 100;
constexpr short kCancel = 101;
constexpr short kProgramName = 102;  // the table window's title

// Looking for the game data at start-up.
constexpr short kGameDataTitle = 3300;
constexpr short kLookForTheDisc = 3301;
constexpr short kInsertTheDisc = 3302;

// The music preferences window.
constexpr short kMusicPrefsTitle = 3100;
constexpr short kExternalPlayer = 3101;
constexpr short kPlayerCommand = 3102;
constexpr short kKeepPlayingUnfocused = 3103;
constexpr short kMusicVolume = 3104;
constexpr short kAvailableSongs = 3105;
constexpr short kPlayListOf = 3106;  // follows the player's name

// Strings of the menus table.
constexpr short kFirstGameMenuItem = 303;  // the Game menu's text of game id g: 303 + g
constexpr short kMusicItem = 3200;         // the Music item's word, also the choose-game dialog's old title
constexpr short kMusicNoDevice = 3201;     // why the Music item shows no song
constexpr short kMusicNoSongs = 3202;
constexpr short kMusicNoFolder = 3203;
constexpr short kDeleteItemWord = 830;  // "Delete" + the player's name

// Numbered runs.
constexpr short kFirstStatsString = 700;   // GetStatsStr(n)
constexpr short kFirstUsefulString = 800;  // GetUsefulString(n)
constexpr short kFirstError = 1000;        // DoMyError(n)
constexpr short kRemarkCount = 2000;       // the random remarks of the statistics window
constexpr short kFirstRemark = 2001;
constexpr short kFirstWinnableList = 11000;  // the default winnable seeds of game id g: 11000 + g

// Questions, by question id.
constexpr short kGiveUpQuestion = 11000;
constexpr short kDeletePlayerQuestion = 11001;
constexpr short kClearStatisticsQuestion = 11003;
constexpr short kWinnableOnQuestion = 11004;
constexpr short kWinnableOffQuestion = 11005;
// Their titles and texts.
constexpr short kGiveUpTitle = 9710, kGiveUpText = 9711;
constexpr short kWinnableOnTitle = 9712, kWinnableOnText = 9713;
constexpr short kWinnableOffTitle = 9714, kWinnableOffText = 9715;
constexpr short kDeletePlayerTitle = 9716, kDeletePlayerText = 9717;  // the text goes on with the player's name
constexpr short kClearStatisticsTitle = 9718, kClearStatisticsText = 9719;
constexpr short kFirstCheatQuestion = 11100;   // the cheat question of game id g: 11100 + g
constexpr short kInformingCheatTitle = 11100;  // Alisa's and Poker Square's cheat notices, no cheating in a challenge
constexpr short kCheatTitle = 11103;
constexpr short kErrorTitle = 9722;
constexpr short kNoCheatInChallenge = 9795;

// The player-name dialog.
constexpr short kNameDialog = 9700;  // its title and prompt
constexpr short kDefaultPlayerName = 803;

// The statistics windows.
constexpr short kStatsTitleJoin = 701;  // between the player's name and the game's
constexpr short kWonPrefix = 703;
constexpr short kLostJoin = 706;
constexpr short kHour = 717;
constexpr short kHours = 718;
constexpr short kLessThan = 720;
constexpr short kCompareWith = 9751;
constexpr short kStatisticsTab = 9752;
constexpr short kMoreTab = 9753;
constexpr short kSaveAsChallenge = 9754;
constexpr short kChallengeRankingTitle = 3211;
constexpr short kAboutTitle = 3212;

// The preferences dialog.
constexpr short kPrefsTitle = 9725;
constexpr short kLeftHanded = 9726;
constexpr short kRightHanded = 9727;
constexpr short kTableSize = 9735;
constexpr short kLeftHandedTip = 3000;
constexpr short kRightHandedTip = 3001;

// The choose-game, help and background dialogs.
constexpr short kChooseGameTitle = 3210;
constexpr short kGameStatistics = 9791;
constexpr short kHelpTopicCount = 9500;
constexpr short kFirstHelpTopic = 9501;
constexpr short kHelpTitle = 9790;
constexpr short kBackgroundTitle = 9775;
constexpr short kPatternsTab = 9776;
constexpr short kGradientsTab = 9777;
constexpr short kPicturesTab = 9778;
constexpr short kRandomTab = 9779;

}  // namespace text_id
