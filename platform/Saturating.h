// Counts and sums kept in the 32-bit fields of stored records stop at the
// field's limits instead of overflowing: a damaged or very old file may
// hold any value, and a count at its limit stays there.
#pragma once

#include <cstdint>

inline int32_t SaturatingAdd(int32_t value, int64_t add) {
    int64_t sum = 0;
    if (__builtin_add_overflow(int64_t{value}, add, &sum))
        return add > 0 ? INT32_MAX : INT32_MIN;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

// value += add, saturating.
inline void SaturatingIncrease(int32_t &value, int64_t add) { value = SaturatingAdd(value, add); }
