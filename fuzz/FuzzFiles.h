// The file a fuzz target hands its input to: written whole, read back whole.
#pragma once

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"

using Bytes = std::vector<unsigned char>;

inline Bytes Slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void Spit(const std::string &path, const uint8_t *data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CHECK(fd >= 0);
    CHECK(write(fd, data, size) == static_cast<ssize_t>(size));
    close(fd);
}

// Library warnings about damaged input are expected: kept quiet.
inline void QuietLog(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}
