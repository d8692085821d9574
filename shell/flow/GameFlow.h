// Which game is on the table and when a deal begins and ends: the game
// factory, ending a deal, win detection at idle, the window title, the
// winnable-seed pick and the spoken comments.
#pragma once

#include <string>

#include "rendering/CBackgroundManager.h"  // gRandomBGIsValid
#include "rendering/TableState.h"

// The name of game id (0..kGameCount - 1) as the factory compares it; null outside.
const char *GameNameOfId(short id);

void StartAGame(unsigned char resume, unsigned char restart);
// The whole table from Offscreen 1 to the window; nothing without a window.
void CopyWholeTableToWindow();
// The table composed afresh in Offscreen 1 on its background and shown.
void RedrawTable();
short DoNewGameStuff(long choice, short question, unsigned char challenge, unsigned char askForFile);
void CheckIfScoreChanged();
std::string MakeWindowTitle(unsigned char finished);
void FixWindowTitle();
int GetGoodRandSeed();
bool WonPokerSquare();
