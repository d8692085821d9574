// Conversions between C strings and length-prefixed strings.
#pragma once

// out = one length byte then the characters (at most 255 of them).
void CopyCToPString(const char *in, unsigned char *out);
// out = the characters counted by the length byte, then a terminator.
void CopyPToCString(const unsigned char *in, char *out);
