// Values that the shell writes and the lower layers read: the window and card
// sizes, the current player's options and looks, the game on the table, the
// cheat state and the mouse tracking mode. Each names its writers; a layer
// that is not named only reads it.
#pragma once

// The number of games and the one that starts a first session.
constexpr short kGameCount = 23;
constexpr short kKlondikeId = 12;

// Window and card sizes. Writers: the shell (preferences, window resizes),
// SetSizeGlobals for the four dimensions, and AllocateEverything, which steps
// gWindowSize down when the offscreens do not fit.
extern short gWindowSize;    // 1 to 7
extern short gWindowWidth;   // table width in pixels
extern short gWindowHeight;  // table height in pixels
extern short gCardWidth;
extern short gCardHeight;
extern short gCardCurve;  // corner oval of a card, in pixels; writer: shell start-up
extern short gDepth;      // depth asked of the offscreens: 8; writer: shell start-up

// The current player's option flags. Writer: the shell, from the player record.
extern unsigned char gAutoPlayUpOn;           // autoplay to the foundations after moves and deals
extern unsigned char gFlyingCardsOn;          // animate moving cards
extern unsigned char gShowScore;              // show the score box
extern unsigned char gShowQuickHelp;          // quick help is shown
extern unsigned char gWinnableGamesOn;        // deal only from the winnable-seed lists
extern unsigned char gShowPlayableCards;      // hilite every card with a legal move
extern unsigned char gPlayRandomGames;        // a random game at each new deal
extern unsigned char gAskIfTheyWantToGiveUp;  // ask before abandoning a deal
extern unsigned char gUseWeaselVoice;         // spoken comments
extern unsigned char gSoundOn;
extern unsigned char gMusicOn;
extern unsigned char gShowStatsAfterGame;
extern unsigned char gLeftHanded;              // left-handed cursors; writer: shell (player)
extern unsigned char gCrazyWeaselEasterEggOn;  // the special card faces are on; writer: shell

// The game on the table. Writer: the shell's game flow (menu, start-up, random deals).
extern short gGameChoice;  // game id 0 to kGameCount - 1

// Cheats. gCheatMode: the next click is a cheat click; the shell's cheat key
// sets it, the game's cheat click (engine, games) clears it. gCountCheat:
// cheats are counted; the shell sets it at each deal, the engine at a cheat.
extern unsigned char gCheatMode;
extern unsigned char gCountCheat;

// What the next motion and release mean. Writers: the shell's window events,
// the engine's drags and card pop-ups, and the table buttons.
enum MouseTrackingMode {
    kTrackCardDrag = 0,
    kTrackMultiCardDrag = 1,
    kTrackButton = 2,
    kTrackScorePress = 3,
    kTrackPopUpCard = 5,
    kTrackShowMoves = 6,
    kTrackNothing = 7
};
extern int gMouseTrackingMode;  // 7: nothing tracked

// 1 while the full redraw after a size change runs. Writer: the shell's expose handler.
extern int gResponseToResize;
