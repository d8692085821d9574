// Small surprises by date and player name: the card back of certain calendar
// days and special names, the Friday-the-13th flag of the card flights, and
// the crazy card faces of the player "Dovudu".
#pragma once

extern unsigned char gCrazyWeaselEasterEggReady;  // the card faces were last drawn crazy

// True with the back's picture id stored when a special back applies today;
// sets gFridayThe13th either way.
bool CheckForCardBackEasterEgg(short *back);
// The day of the current month that is the n-th given weekday (Sunday 1).
short CalculateDay(short month, short weekday, short n);
// Redraws the card faces when the crazy-faces state changed since their last drawing.
void CheckForWeaselEasterEgg();
