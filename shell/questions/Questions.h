// Questions, errors and the numbered strings: the modal yes/no and message
// dialogs every part of the program uses, and the string getters.
#pragma once

#include <string>

// Test seam: when set, it answers every question instead of a dialog. It gets
// the question id (AreYouSure), the message's string id (the start-up
// questions, errors as 1000 + n) and answers 1 or 0.
extern short (*gQuestionAnswerer)(short id);
// The text of the last question or message asked through the seam above.
extern std::string gQuestionTextAsked;

// 1 for yes, 0 for cancel. Question 0 is yes at once. The cheat questions of
// Alisa and Poker Square (11100, 11114) only inform, with OK alone, and
// answer 0.
short AreYouSure(short question, unsigned char voice);
short AreYouSureDeletePlayer(short question);     // names the current player
short AreYouSureClearStatistics(short question);  // names the current player
// The picture (0 for none, or one that cannot be loaded: no picture) beside the text.
short AreYouSureDialog(int picture, const char *title, const char *text);
void DisplayOkDialog(int picture, const char *title, const char *text);
// A yes/no question built from string ids, for dialogs without a question id.
short AskStrings(int picture, short titleId, short textId);

void DoMyError(short errorNumber);  // shows string 1000 + n
// An error dialog with its own text, also printed on standard error; seamId
// is what gQuestionAnswerer gets.
void ShowErrorText(short seamId, const char *text);
// String n, or fallback in a resource file without it; released with g_free.
char *StringOr(short n, const char *fallback);
void DisplayNoCheatDialog();  // cheating asked for during a challenge
void MyCheckError();          // a pending gErrorCode: beep, debug text, cleared
void CheckBGError();          // a background read error, shown

// The picture, title and text ids of a question; what AreYouSure shows.
struct QuestionTexts {
    int picture;
    short title;  // 0: none
    short text;   // 0: none
};
QuestionTexts QuestionTextsOf(short question);

// New copies the caller releases with g_free; GetMyString gives null for a
// missing string, the others "" in its place.
char *GetMyString(short n);
char *GetStatsStr(short n);      // 700 + n
char *GetUsefulString(short n);  // 800 + n
char *GetErrorString(short n);   // 1000 + n
char *GetBlurbString(short n);   // 2001 + n

long MyAbs(long x);
float MyFloatAbs(float x);
void MyDelay(long ms);  // sleeps on the frame counter, handling no events
long PowersOfTwo(short n);
// Case-blind: n >= 0 compares up to n characters but not past the shorter
// string; n < 0 needs the first -n characters in both.
unsigned char MyStrNCmp(const char *a, const char *b, short n);
