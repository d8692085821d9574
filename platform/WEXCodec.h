// The one codec of stored records: big-endian fields at fixed byte offsets of
// a buffer. Records are never copied to or from C++ objects in one piece; each
// field goes through here, so that sizes and byte order are those of the file.
//
// Every access is checked against the buffer's size. One that does not fit
// reads as 0 (or zero bytes), writes nothing and clears ok() for good, so a
// caller codes a whole record and checks ok() once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class WEXCodec {
public:
    // Reading and writing.
    WEXCodec(void *bytes, size_t size) : fBytes(static_cast<uint8_t *>(bytes)), fRead(fBytes), fSize(size) {}
    // Reading only: every Put fails.
    WEXCodec(const void *bytes, size_t size)
        : fBytes(nullptr), fRead(static_cast<const uint8_t *>(bytes)), fSize(size) {}

    bool ok() const { return fOk; }
    size_t size() const { return fSize; }

    uint8_t GetU8(size_t offset) const { return Fits(offset, 1) ? fRead[offset] : 0; }
    int8_t GetS8(size_t offset) const { return static_cast<int8_t>(GetU8(offset)); }
    uint16_t GetU16(size_t offset) const {
        if (!Fits(offset, 2))
            return 0;
        return static_cast<uint16_t>(fRead[offset] << 8 | fRead[offset + 1]);
    }
    int16_t GetS16(size_t offset) const { return static_cast<int16_t>(GetU16(offset)); }
    uint32_t GetU32(size_t offset) const {
        if (!Fits(offset, 4))
            return 0;
        return uint32_t{fRead[offset]} << 24 | uint32_t{fRead[offset + 1]} << 16 | uint32_t{fRead[offset + 2]} << 8 |
               uint32_t{fRead[offset + 3]};
    }
    int32_t GetS32(size_t offset) const { return static_cast<int32_t>(GetU32(offset)); }
    // A fixed byte array; out is zero-filled when the field does not fit.
    void GetBytes(size_t offset, void *out, size_t count) const {
        if (Fits(offset, count)) {
            if (count)
                std::memcpy(out, fRead + offset, count);
        } else if (count) {
            std::memset(out, 0, count);
        }
    }

    // Signed values are stored in two's complement: Put16(o, -1) gives FF FF.
    void Put8(size_t offset, uint8_t value) {
        if (Writable(offset, 1))
            fBytes[offset] = value;
    }
    void Put16(size_t offset, uint16_t value) {
        if (!Writable(offset, 2))
            return;
        fBytes[offset] = static_cast<uint8_t>(value >> 8);
        fBytes[offset + 1] = static_cast<uint8_t>(value);
    }
    void Put32(size_t offset, uint32_t value) {
        if (!Writable(offset, 4))
            return;
        fBytes[offset] = static_cast<uint8_t>(value >> 24);
        fBytes[offset + 1] = static_cast<uint8_t>(value >> 16);
        fBytes[offset + 2] = static_cast<uint8_t>(value >> 8);
        fBytes[offset + 3] = static_cast<uint8_t>(value);
    }
    void PutBytes(size_t offset, const void *in, size_t count) {
        if (Writable(offset, count) && count)
            std::memcpy(fBytes + offset, in, count);
    }

private:
    bool Fits(size_t offset, size_t count) const {
        if (offset <= fSize && count <= fSize - offset)
            return true;
        fOk = false;
        return false;
    }
    bool Writable(size_t offset, size_t count) {
        if (fBytes)
            return Fits(offset, count);
        fOk = false;
        return false;
    }

    uint8_t *fBytes;
    const uint8_t *fRead;
    size_t fSize;
    mutable bool fOk = true;
};

// A four-character code ('pref', 'plyr') as the 32-bit value whose big-endian
// bytes are its characters; a constant expression, so it can label a case.
constexpr int32_t WEXFourChars(const char (&chars)[5]) {
    return static_cast<int32_t>(
        uint32_t{static_cast<uint8_t>(chars[0])} << 24 | uint32_t{static_cast<uint8_t>(chars[1])} << 16 |
        uint32_t{static_cast<uint8_t>(chars[2])} << 8 | uint32_t{static_cast<uint8_t>(chars[3])});
}
