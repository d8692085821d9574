// The choose-game dialog, which deals the game chosen, and the help dialog.
#pragma once

void ChooseGame();    // asks to give up when a card moved, then deals the chosen game
int GetGameChoice();  // 1 with gGameChoice set when OK chose a game, else 0
void DisplayHelp();
