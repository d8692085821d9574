// Which game is on the table and when a deal begins and ends: the game
// factory, ending a deal, win detection at idle, the window title, the
// winnable-seed pick and the spoken comments.
#pragma once

#include <string>

extern short gGameChoice;                  // game id 0 to 22
extern unsigned char gCheatMode;           // the next click is a cheat click
extern unsigned char gRandomBGIsValid;     // the random background pick stays

constexpr short kGameCount = 23;
constexpr short kKlondikeId = 12;

// The name of game id (0..22) as the factory compares it; null outside.
const char *GameNameOfId(short id);

void StartAGame(unsigned char resume, unsigned char restart);
// The whole table from Offscreen 1 to the window; nothing without a window.
void CopyWholeTableToWindow();
short DoNewGameStuff(long choice, short question, unsigned char challenge, unsigned char askForFile);
void CheckIfScoreChanged();
std::string MakeWindowTitle(unsigned char finished);
void FixWindowTitle();
int GetGoodRandSeed();
short GetRandomSoundID(short base, short count);
void PlayPostGameSound();
void SayHello();
bool WonPokerSquare();
