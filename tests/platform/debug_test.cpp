/*
 * Checks the global error code, which keeps its first nonzero value until ClearErrorCode. Also
 * checks VDebugStr, whose output reaches stdout only while bDebugMessages is set.
 */
#include <gtest/gtest.h>

#include "platform/WEXDebug.h"

TEST(ErrorCode, KeepsTheFirstCodeUntilCleared) {
    ClearErrorCode();
    EXPECT_EQ(SetErrorCode(-108), -108);
    EXPECT_EQ(SetErrorCode(-666), -666);
    EXPECT_EQ(gErrorCode, -108);
    // Zero is returned, but it does not overwrite the kept code.
    EXPECT_EQ(SetErrorCode(0), 0);
    EXPECT_EQ(gErrorCode, -108);
    ClearErrorCode();
    SetErrorCode(-666);
    EXPECT_EQ(gErrorCode, -666);
    ClearErrorCode();
}

TEST(DebugOutput, PrintsOnlyWhileSwitchedOn) {
    testing::internal::CaptureStdout();
    VDebugStr("hidden %d", 1);
    bDebugMessages = 1;
    VDebugStr("shown %d", 2);
    ClearErrorCode();
    SetErrorCode(-43);
    // The expected output holds no line for this later code 7.
    SetErrorCode(7);
    bDebugMessages = 0;
    ClearErrorCode();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown 2\nErrorCode -43 set.\n");
}
