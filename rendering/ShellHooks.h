// What the table drawing needs from the application shell: the offscreen
// depth, the sound cache, the score box and the current player's looks.
#pragma once

class CGame;

extern short gDepth;  // depth asked of the offscreens: 8

// Stand-in for ZAVSoundCache::CleanUp on gSoundCache.
void CleanUpSoundCache();
// Stand-in for CGame::ReallyDrawScore: the score box into the view being drawn.
void ReallyDrawScore(CGame *game, short score);

// The current player's choices read by the table drawing.
extern unsigned char gLeftHanded;
extern unsigned char gCrazyWeaselEasterEggOn;  // the special card faces are on
short *PlayerBackgroundType();  // the player's fBackgroundType
char *PlayerBackgroundName();   // the player's fBackgroundName, 256 bytes
short *PlayerAltCardFaces();    // the player's fAltCardFaces: 1 takes faces 13100 on
// True with the picture id of a dated card back when one applies today.
bool CheckForCardBackEasterEgg(short *back);
