// Counts written as ordinals ("1st", "22nd", "111th") in the window title and
// a challenge file's name.
#pragma once

// The useful string of the suffix that follows n: 19, 20 and 21 ("st", "nd",
// "rd") after 1, 2 and 3 but not 11 to 13; 18 ("th") otherwise.
inline short OrdinalSuffixId(long n) {
    if (n % 100 >= 11 && n % 100 <= 19)
        return 18;
    switch (n % 10) {
    case 1: return 19;
    case 2: return 20;
    case 3: return 21;
    default: return 18;
    }
}
