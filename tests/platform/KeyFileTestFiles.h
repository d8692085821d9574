// What the key-file tests share: key files as bytes, read and written whole
// in a folder of the test case's own in HOME, and records read back through the file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/WEXKeyFile.h"
#include "tests/support/FileBytes.h"

constexpr int kPref = KeyFileType("pref");
constexpr int kPlyr = KeyFileType("plyr");

// Every run of a test case, in any order and however often, gets a folder of
// its own in HOME: a case never finds what an earlier one left under a name.
class CaseFolders : public ::testing::EmptyTestEventListener {
public:
    static std::string &Current() {
        static std::string folder;
        return folder;
    }
    void OnTestStart(const ::testing::TestInfo &test) override {
        std::string own = std::string(test.test_suite_name()) + "." + test.name();
        std::replace(own.begin(), own.end(), '/', '-');
        std::string folder = std::string(std::getenv("HOME")) + "/" + own + ".XXXXXX";
        Current() = mkdtemp(&folder[0]) ? folder : std::string();
    }
};
inline const bool kCaseFoldersListening =
    (::testing::UnitTest::GetInstance()->listeners().Append(new CaseFolders), true);

inline std::string PathIn(const char *name) {
    const std::string &folder = CaseFolders::Current();
    return (folder.empty() ? std::string(std::getenv("HOME")) : folder) + "/" + name;
}

inline void Put32(Bytes &b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<uint8_t>(v >> shift));
}

inline uint32_t Be32(const Bytes &b, size_t at) {
    return uint32_t{b.at(at)} << 24 | uint32_t{b.at(at + 1)} << 16 | uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}

// The record's bytes, read through GetSize and ReadAlloc, both expected to succeed.
inline Bytes ReadBack(WEXKeyFile &file, int type, short id) {
    void *out = nullptr;
    long size = 0;
    EXPECT_EQ(file.GetSize(type, id, &size), 0);
    EXPECT_EQ(file.ReadAlloc(type, id, &out), 0);
    if (!out)
        return {};
    auto *p = static_cast<unsigned char *>(out);
    Bytes b(p, p + size);
    delete[] p;
    return b;
}
