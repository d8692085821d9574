// The system services and the display-less parts of the drawing classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/View.h"
#include "platform/WEXApp.h"
#include "platform/WEXCursor.h"
#include "platform/WEXFileSpec.h"
#include "tests/support/platform/SleepClock.h"

namespace {

TEST(GraphicsRandom, FollowsTheCLibraryGeneratorCutTo16Bits) {
    srand(1);
    unsigned expected[5];
    for (unsigned &e : expected)
        e = (static_cast<unsigned>(rand()) & 0xFFFF) % 52;
    SetRandSeed(1);
    for (unsigned e : expected)
        EXPECT_EQ(GetRandom(52), e);
    // Seeding again repeats the sequence.
    SetRandSeed(1);
    EXPECT_EQ(GetRandom(52), expected[0]);
}

TEST(GraphicsRandom, SmallRanges) {
    SetRandSeed(7);
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(GetRandom(1), 0);
    // A choice among none answers 0 instead of dividing by zero.
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(GetRandom(0), 0);
    for (int i = 0; i < 200; i++)
        EXPECT_LT(GetRandom(3), 3);
}

TEST(GraphicsRandom, SeedIsTheTimeInSeconds) {
    unsigned before = static_cast<unsigned>(time(nullptr));
    unsigned seed = GetRandSeed();
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, before + 2);
}

unsigned gFakeNow = 0;
unsigned FakeClock() { return gFakeNow; }

TEST(GraphicsClock, ReplaceableAndMonotonic) {
    unsigned a = GetFrameCounter();
    g_usleep(20000);
    unsigned b = GetFrameCounter();
    EXPECT_GE(b - a, 15u);
    EXPECT_LT(b - a, 2000u);

    SetFrameClock(FakeClock);
    gFakeNow = 0xFFFFFFF0u;
    unsigned start = GetFrameCounter();
    gFakeNow += 0x20;  // wraps
    EXPECT_EQ(GetFrameCounter() - start, 0x20u);
    SetFrameClock(nullptr);
    EXPECT_GE(GetFrameCounter(), b);
}

// A wait sleeps the time still to go, wrap-safe, and not at all once it has passed.
TEST(GraphicsClock, SleepsUntilTheCounterReachesItsMark) {
    {
        SleepClock clock(0xFFFFFFF0u);
        SleepUntilFrameCounter(0x10);  // past the wrap
        EXPECT_EQ(SleepClock::sleeps, std::vector<unsigned>{0x20});
        SleepUntilFrameCounter(0x10);
        SleepUntilFrameCounter(0x08);
        EXPECT_EQ(SleepClock::sleeps.size(), 1u);
    }
    // Under a test clock that moves as it is read the real sleep does not sleep.
    SetFrameClock([] { return gFakeNow += 1000; });
    gFakeNow = 0;
    SleepUntilFrameCounter(1000000);
    EXPECT_GE(gFakeNow, 1000000u);
    SetFrameClock(nullptr);
    // The real one: sleeping on the real clock reaches the mark.
    const unsigned mark = GetFrameCounter() + 20;
    SleepUntilFrameCounter(mark);
    EXPECT_GE(static_cast<int>(GetFrameCounter() - mark), 0);
}

TEST(GraphicsClock, DisplayFramesStartOnWholeMillisecondsRoundedUp) {
    const struct { unsigned frame, ms; } rows[] = {{0, 0}, {1, 17}, {2, 34}, {3, 50}, {6, 100}, {8, 134}, {60, 1000}};
    for (const auto &row : rows)
        EXPECT_EQ(DisplayFrameStart(row.frame), row.ms) << row.frame;
}

TEST(GraphicsKeys, ModifierPseudoKeysAndTheLastKey) {
    struct Case {
        short key;
        unsigned char *flag;
    } cases[] = {{128, &gIsMenuPressed}, {129, &gIsControlPressed}, {130, &gIsShiftPressed}, {131, &gIsControlPressed}};
    for (const Case &c : cases) {
        *c.flag = 0;
        EXPECT_FALSE(IsKeyDown(c.key)) << c.key;
        *c.flag = 1;
        EXPECT_TRUE(IsKeyDown(c.key)) << c.key;
        *c.flag = 0;
    }
    gIsShiftPressed = 1;
    EXPECT_FALSE(IsKeyDown(132));  // caps lock is never tracked
    gIsShiftPressed = 0;

    gCurrentKeyPressed = 'a';
    EXPECT_TRUE(IsKeyDown('a'));
    EXPECT_FALSE(IsKeyDown('b'));
    gCurrentKeyPressed = ' ';  // a release
    EXPECT_FALSE(IsKeyDown('a'));
    EXPECT_FALSE(IsButtonDown());
    EXPECT_FALSE(IsButtonStillDown());
}

TEST(GraphicsApp, PublishesItselfAndHasNoData) {
    {
        WEXApp app;
        EXPECT_EQ(gWEXApp, &app);
        EXPECT_EQ(gSuspended, 0);
        EXPECT_EQ(app.KeyStroke('x', 0), 0);
        char *cwd = g_get_current_dir();
        EXPECT_EQ(std::string(gAppsFolder.path), std::string(cwd) + "/");
        g_free(cwd);
    }
    EXPECT_EQ(gWEXApp, nullptr);
    void *data = &data;
    long size = 5;
    GetAppData(0x50494354, 1, &data, &size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
}

// Views are made and torn down in tests that have no display.
class RecordingView : public WEXView {
public:
    using WEXView::Draw;
    void DoDraw() override {
        drawn++;
        WEXView::DoDraw();
    }
    int drawn = 0;
};

TEST(GraphicsViewTree, NoDisplayNeeded) {
    WEXRegion empty;
    EXPECT_EQ(empty.Width(), 0);
    empty.Offset(5, 5);  // never set: nothing moves
    EXPECT_EQ(empty.bounds.rect.left, 0);

    RecordingView root, a, b;
    EXPECT_EQ(root.GetMask()->Width(), 0);
    a.Attach(&root);
    b.Attach(&root);
    EXPECT_EQ(root.firstChild, &b);  // the newest child comes first
    EXPECT_EQ(b.nextSibling, &a);
    b.Attach(&a);  // already has a parent: ignored
    EXPECT_EQ(b.parent, &root);

    // Show draws a hidden view once; children draw only while visible.
    root.Show();
    EXPECT_EQ(root.drawn, 1);
    root.Show();
    EXPECT_EQ(root.drawn, 1);
    a.visible = 1;
    root.Draw();
    EXPECT_EQ(a.drawn, 1);
    EXPECT_EQ(b.drawn, 0);

    // Drawing without a drawable is harmless.
    WEXRect r(0, 0, 10, 10);
    root.Paint(&r);
    root.Frame(&r);
    WEXImage none;
    root.Draw(&none, 0, &r, &r);
}

TEST(GraphicsViewTree, MaskStackKeepsTheOwnMask) {
    WEXView view;
    WEXRegion *own = view.GetMask();
    WEXRegion one, two, three;
    view.PushMask(&one);
    view.PushMask(&two);
    testing::internal::CaptureStdout();
    view.PushMask(&three);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: mask stack overflow!\n");
    EXPECT_EQ(view.GetMask(), &three);
    view.PopMask();
    EXPECT_EQ(view.GetMask(), &one);  // the dropped second mask is not restored
    view.PopMask();
    EXPECT_EQ(view.GetMask(), own);
    view.PopMask();
    EXPECT_EQ(view.GetMask(), own);
    view.PushMask(&one);  // the destructor unwinds and frees only its own mask
}

TEST(GraphicsCursorBits, CharactersAndBitOrder) {
    unsigned char source[128], mask[128];
    // Row 7 of the arrow: transparent but for blanks in columns 12 to 14.
    WEXCursorBits(0, source, mask);
    // Columns 8-15 in byte 1, the leftmost in the lowest bit.
    EXPECT_EQ(mask[7 * 4 + 1], 0x70);
    EXPECT_EQ(source[7 * 4 + 1], 0x00);
    // Row 8: blank at 12, foreground at 13, blanks at 14 and 15.
    EXPECT_EQ(mask[8 * 4 + 1], 0xF0);
    EXPECT_EQ(source[8 * 4 + 1], 0x20);
    for (short id = 0; id < kBuiltInCursorCount; id++)
        EXPECT_EQ(WEXCursorIsRed(id), id == 12 || id == 13 || id == 16 || id == 17) << id;
}

}  // namespace
