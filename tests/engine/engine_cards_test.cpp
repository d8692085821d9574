/*
 * Tests the engine's card byte encoding, card hit testing and key-to-value mapping. The encoding
 * table is checked in both directions in one loop. Rejected bytes must leave their outputs
 * unchanged. An exhaustive loop then round-trips all 104 value, suit and face combinations.
 */
#include <gtest/gtest.h>

#include "engine/CCard.h"
#include "engine/CCardList.h"

TEST(CardByte, EncodesFaceSuitAndValue) {
    struct Case {
        short value, suit;
        unsigned char face, byte;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, 0, 0x01},    // ace of spades, face down
        {13, 4, 1, 0xBD},   // king of hearts, face up
        {10, 2, 1, 0x9A},
        {7, 3, 0, 0x27},
        {1, 4, 2, 0x31},    // only face 1 counts as face up
    };
    // clang-format on
    for (const Case &c : cases) {
        EXPECT_EQ(CardToByte(c.value, c.suit, c.face), c.byte) << c.value << "/" << c.suit;
        short v = -1, s = -1;
        unsigned char f = 9;
        ASSERT_TRUE(ByteToCard(c.byte, &v, &s, &f));
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(s, c.suit);
        EXPECT_EQ(f, c.face == 1 ? 1 : 0);
    }
}

TEST(CardByte, RejectsInvalidBytesWithoutTouchingOutputs) {
    // The sentinel values 77, 88 and 99 show that a rejected byte writes none of the outputs.
    for (unsigned char bad : {0x00, 0x8E, 0x0F, 0x40, 0xC1, 0x7D, 0xF0}) {
        short v = 77, s = 88;
        unsigned char f = 99;
        EXPECT_FALSE(ByteToCard(bad, &v, &s, &f)) << int(bad);
        EXPECT_EQ(v, 77);
        EXPECT_EQ(s, 88);
        EXPECT_EQ(f, 99);
    }
}

TEST(CardByte, EveryCardRoundTrips) {
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 1; value <= 13; value++)
            for (unsigned char face = 0; face <= 1; face++) {
                short v, s;
                unsigned char f;
                ASSERT_TRUE(ByteToCard(CardToByte(value, suit, face), &v, &s, &f));
                // Packing the three fields into one number reports any mismatch in a single
                // message, e.g. value 13, suit 4, face 1 gives 1341.
                EXPECT_EQ(v * 100 + s * 10 + f, value * 100 + suit * 10 + face);
            }
}

TEST(Card, HitTestsExcludeRightAndBottomEdges) {
    CCard card;
    WEXRect r(10, 20, 58, 88);
    card.ICard(5, 2, &r, 1);
    WEXPoint p;
    p.Set(10, 20);
    EXPECT_TRUE(card.PtInMe(p));
    // The card covers x 10..57 and y 20..87, so x 58 and y 88 fall outside it.
    p.Set(57, 87);
    EXPECT_TRUE(card.PtInMe(p));
    p.Set(58, 50);
    EXPECT_FALSE(card.PtInMe(p));
    p.Set(30, 88);
    EXPECT_FALSE(card.PtInMe(p));

    WEXRect touching(58, 20, 100, 88);
    EXPECT_EQ(card.RectInMe(&touching), 0);
    // The overlap is x 50..57 by y 80..87, so RectInMe returns its area, 8 times 8 = 64.
    WEXRect overlap(50, 80, 100, 100);  // 8 x 8
    EXPECT_EQ(card.RectInMe(&overlap), 64);
    WEXRect apart(200, 200, 240, 260);
    EXPECT_EQ(card.RectInMe(&apart), 0);
}

// Suit letters give -1 to -4 in S, C, D, H order, and unmapped keys give 0.
TEST(ValueFromKey, MapsValuesSuitsAndShiftedDigits) {
    // clang-format off
    const struct { char key; short result; } cases[] = {
        {'A', 1}, {'a', 1}, {'1', 1}, {'!', 1}, {'2', 2}, {'@', 2}, {'9', 9}, {'(', 9},
        {'0', 10}, {')', 10}, {'J', 11}, {'q', 12}, {'K', 13}, {'k', 13},
        {'S', -1}, {'c', -2}, {'D', -3}, {'h', -4},
        {'x', 0}, {'L', 0}, {' ', 0}, {'\0', 0}, {'-', 0}, {'B', 0},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(GetValueFromKey(c.key), c.result) << "key " << c.key;
}
