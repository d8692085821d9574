// The process-wide error code and the switchable debug print.
#pragma once

// The first failure since the last ClearErrorCode, 0 when none.
extern int gErrorCode;
// Debug switch; nothing in the program turns it on.
extern short bDebugMessages;

// Keeps code only when no code is pending; returns code.
int SetErrorCode(int code);
void ClearErrorCode();

// printf-style diagnostic, printed with a line end only while bDebugMessages is on.
void VDebugStr(const char *format, ...) __attribute__((format(printf, 1, 2)));
