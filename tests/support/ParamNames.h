// Parameterised tests are named by what they try (a game, a case), never by
// the bytes of their parameter: give the parameter's type a PrintTo that says
// what it is, and instantiate with NamedByParam. The name is what gtest
// prints for GetParam(), in ctest's list too.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A test name from a text: "Baker's Dozen" gives BakersDozen and "plain
// string" PlainString (a name holds only letters, digits and '_').
inline std::string TestNameFrom(const std::string &text) {
    std::string name;
    bool wordStart = true;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            name += static_cast<char>(wordStart ? std::toupper(c) : c);
            wordStart = false;
        } else if (c != '\'') {
            wordStart = true;
        }
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: the parameter as PrintTo shows it.
struct NamedByParam {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param> &info) const {
        return TestNameFrom(::testing::PrintToString(info.param));
    }
};
