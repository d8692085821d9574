#include <gtest/gtest.h>

#include "platform/WEXDebug.h"

TEST(ErrorCode, KeepsTheFirstCodeUntilCleared) {
    ClearErrorCode();
    EXPECT_EQ(SetErrorCode(-108), -108);
    EXPECT_EQ(SetErrorCode(-666), -666);
    EXPECT_EQ(gErrorCode, -108);
    EXPECT_EQ(SetErrorCode(0), 0);
    EXPECT_EQ(gErrorCode, -108);
    ClearErrorCode();
    SetErrorCode(-666);
    EXPECT_EQ(gErrorCode, -666);
    ClearErrorCode();
}
