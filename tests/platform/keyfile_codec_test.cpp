/*
 * Checks WEXCodec, which reads and writes big-endian fields at given offsets of a caller's buffer,
 * and the four-character constants made at compile time. A codec built from a const pointer only
 * reads. A failed access sets a flag that ok() keeps reporting, while later accesses that fit
 * still take effect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"

namespace {

TEST(Codec, FieldsAreBigEndianAtTheirOffsets) {
    std::vector<uint8_t> bytes(12, 0xAA);
    WEXCodec out(bytes.data(), bytes.size());
    out.Put8(0, 0x01);
    // -2 as 16 bits is 0xFFFE, so bytes 1 and 2 become 0xFF, 0xFE; bytes 10 and 11 keep their 0xAA
    // fill.
    out.Put16(1, static_cast<uint16_t>(int16_t{-2}));
    out.Put32(3, 0x8C);
    out.PutBytes(7, "abc", 3);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x8C, 'a', 'b', 'c', 0xAA, 0xAA}));

    const WEXCodec in(static_cast<const void *>(bytes.data()), bytes.size());
    EXPECT_EQ(in.GetU8(0), 1);
    EXPECT_EQ(in.GetS16(1), -2);
    EXPECT_EQ(in.GetU16(1), 0xFFFE);
    EXPECT_EQ(in.GetS32(3), 0x8C);
    // Byte 10 still holds 0xAA, which read as signed 8 bits is -86.
    EXPECT_EQ(in.GetS8(10), -86);
    // Bytes 8 to 11 are 'b', 'c', 0xAA, 0xAA, taken most significant first.
    EXPECT_EQ(in.GetS32(8), static_cast<int32_t>(0x6263AAAA));
    char text[3];
    in.GetBytes(7, text, 3);
    EXPECT_EQ(std::string(text, 3), "abc");
    EXPECT_TRUE(in.ok());
}

TEST(Codec, AnAccessOutsideTheBufferTouchesNothingAndStaysFailed) {
    std::vector<uint8_t> bytes(6, 0x11);
    WEXCodec codec(bytes.data(), bytes.size());
    // Bytes 3 to 6 would need a seventh byte, so none of them is written.
    codec.Put32(3, 0xFFFFFFFF);  // one byte short
    EXPECT_FALSE(codec.ok());
    EXPECT_EQ(bytes, std::vector<uint8_t>(6, 0x11));
    codec.Put8(0, 0x22);  // still writes what fits, still failed
    EXPECT_FALSE(codec.ok());
    EXPECT_EQ(bytes[0], 0x22);

    const WEXCodec in(static_cast<const void *>(bytes.data()), bytes.size());
    EXPECT_EQ(in.GetU16(5), 0);
    EXPECT_FALSE(in.ok());
    const WEXCodec huge(static_cast<const void *>(bytes.data()), bytes.size());
    char out[4] = {1, 2, 3, 4};
    // The failed read zero-fills the destination rather than leaving its old contents.
    huge.GetBytes(SIZE_MAX - 1, out, 4);  // offset + count wraps around
    EXPECT_FALSE(huge.ok());
    EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);

    // A non-const object made from a const pointer still refuses writes.
    WEXCodec readOnly(static_cast<const void *>(bytes.data()), bytes.size());
    readOnly.Put8(0, 0x33);
    EXPECT_FALSE(readOnly.ok());
    EXPECT_EQ(bytes[0], 0x22);
}

TEST(Codec, FourCharactersMakeASignedConstant) {
    static_assert(KeyFileType("pref") == 0x70726566);
    // The first character lands in the top byte: 0xFF000001 as a signed 32-bit value is
    // -0x00FFFFFF.
    static_assert(WEXFourChars("\xFF\x00\x00\x01") == -0x00FFFFFF);
    switch (0x706C7972) {
    case KeyFileType("plyr"): SUCCEED(); break;
    default: ADD_FAILURE();
    }
}

}  // namespace
