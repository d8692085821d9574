// The comparison of the golden-bytes tests. GoogleTest shows only the first
// 32 bytes of two byte strings that differ, most often equal; this says both
// sizes and the first offset that differs, with the bytes around it:
//   EXPECT_PRED_FORMAT2(SameBytes, PutRecord(player), expected);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace same_bytes {

// "name at from: 00 01 [02] 03", the bytes of b from `from` up to `to`, the
// one at `mark` in brackets ("[end]" when b ends there).
inline std::string Row(const std::string &name, size_t width, const std::vector<unsigned char> &b, size_t from,
                       size_t to, size_t mark) {
    std::ostringstream row;
    row << "  " << name << std::string(width - name.size(), ' ') << " at " << from << ":";
    for (size_t i = from; i < to && i < b.size(); i++) {
        char hex[8];
        std::snprintf(hex, sizeof hex, i == mark ? " [%02x]" : " %02x", b[i]);
        row << hex;
    }
    if (mark >= b.size())
        row << " [end]";
    return row.str();
}

}  // namespace same_bytes

inline testing::AssertionResult SameBytes(const char *actualText, const char *expectedText,
                                          const std::vector<unsigned char> &actual,
                                          const std::vector<unsigned char> &expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    const size_t at = static_cast<size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first - actual.begin());
    constexpr size_t kAround = 8;
    const size_t from = at > kAround ? at - kAround : 0, to = at + kAround + 1;
    const std::string a = actualText, e = expectedText;
    const size_t width = std::max(a.size(), e.size());
    std::ostringstream text;
    text << a << " (" << actual.size() << " bytes) and " << e << " (" << expected.size()
         << " bytes) differ first at offset " << at << " (0x" << std::hex << at << std::dec << "):\n"
         << same_bytes::Row(a, width, actual, from, to, at) << "\n"
         << same_bytes::Row(e, width, expected, from, to, at);
    return testing::AssertionFailure() << text.str();
}
