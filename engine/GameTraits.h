// What sets one game apart from the others outside its rules: the table of
// games gives each game its traits, and the game object carries them.
#pragma once

// The cheat question of a game is this plus its game id.
constexpr short kFirstCheatDialogID = 11100;

struct GameTraits {
    bool throwsAllowed = true;      // a card let go while moving may fly on to a pile
    bool scoreIsPoints = false;     // the score is points: no win at the deal, the best score kept
    bool scoreAlwaysShown = false;  // the score box shows even when the player hides scores
    bool cheatingPossible = true;   // else the cheat question is a silent notice that there is none
    short cheatText = 11104;        // the string the cheat question asks or tells
    short quickHelpPicture = 1502;  // the picture the quick help shows
};
