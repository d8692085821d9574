// The preferences dialog: the table window's size, at once, and the
// player's table options, on OK.
#pragma once

void DoPrefsDialog();
// The size menu's item (0..6 for window sizes 1..7): the table takes that size now.
void ResizeForSizeMenu(unsigned index);
int SizesOffered(int screenWidth);  // how many sizes the menu lists
