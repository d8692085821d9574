/*
 * Converts between NUL-terminated strings and strings led by one length byte; longer texts keep
 * only their first 255 characters.
 */
#include "platform/WEXStrings.h"

#include <cstring>

void CopyCToPString(const char *in, unsigned char *out) {
    size_t length = strlen(in);
    if (length > 255)
        length = 255;  // the length byte counts no further
    out[0] = static_cast<unsigned char>(length);
    // out receives no terminator and needs length + 1 bytes, at most 256.
    memcpy(out + 1, in, length);
}

void CopyPToCString(const unsigned char *in, char *out) {
    // out needs room for in[0] + 1 bytes.
    memcpy(out, in + 1, in[0]);
    out[in[0]] = '\0';
}
