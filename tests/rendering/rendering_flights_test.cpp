// Card flights drawn into recording views on a test clock: their timing by
// kind, their curve, and the steps they copy to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/WEXApp.h"
#include "rendering/FlyingCards.h"
#include "rendering/MoveKinds.h"
#include "rendering/WindowSizes.h"
#include "tests/support/platform/SleepClock.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

unsigned gNow = 0;
unsigned gStep = 1;
unsigned StepClock() { return gNow += gStep; }

class Flights : public ::testing::Test {
protected:
    void SetUp() override {
        gWindowSize = 3;
        SetSizeGlobals();
        gNow = 0;
        gStep = 1;
        SetFrameClock(StepClock);
        gFridayThe13th = 0;
        ClearDrawLog();
    }
    void TearDown() override {
        SetFrameClock(nullptr);
        gFridayThe13th = 0;
    }
    static WEXRect Card(short left, short top) {
        return WEXRect(left, top, static_cast<short>(left + gCardWidth), static_cast<short>(top + gCardHeight));
    }
    static WEXPoint Velocity(short h, short v) {
        WEXPoint p;
        p.Set(h, v);
        return p;
    }
    RecordingTable table;
};

TEST_F(Flights, EachKindLastsItsFrameCount) {
    const struct {
        short kind, frames;
        unsigned ms;
    } rows[] = {{kMoveNone, 16, 266},        {kMoveUndo, 16, 266},
                {kMoveRedo, 16, 266},        {kMoveDropped, 8, 133},
                {kMoveShortReturn, 8, 133},  {kMoveThrown, 24, 399},
                {kMoveDoubleClick, 24, 399}, {kMoveAutoPlay, 12, 199},
                {kMoveFromDeck, 6, 99},      {10, 6, 99},
                {kMoveTurnOver, 16, 266}};
    for (const auto &row : rows) {
        EXPECT_EQ(FlightFrames(row.kind), row.frames) << row.kind;
        EXPECT_EQ(FlightDuration(row.kind), row.ms) << row.kind;
        // A flight from a place to itself still lasts the whole time.
        WEXRect at = Card(100, 100);
        const unsigned start = gNow;
        FlyOneCard(1, 1, &at, &at, Velocity(0, 0), row.kind);
        EXPECT_GE(gNow - start, row.ms) << row.kind;
        EXPECT_LE(gNow - start, row.ms + 3) << row.kind;
    }
}

TEST_F(Flights, TheCurveStartsAndEndsAtRestAndPassesTheMiddleAtHalfTime) {
    float ha, hb, hc, hd, va, vb, vc, vd;
    WEXPoint from = Velocity(10, 300), to = Velocity(410, 100);
    SolveParametricCubicSpline(from, to, Velocity(0, 0), &ha, &hb, &hc, &hd, &va, &vb, &vc, &vd);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const float s = 3 * t * t - 2 * t * t * t;
        EXPECT_NEAR(Cubic(ha, hb, hc, hd, t), 10 + 400 * s, 0.01) << t;
        EXPECT_NEAR(Cubic(va, vb, vc, vd, t), 300 - 200 * s, 0.01) << t;
    }
    WEXRect r;
    SmartInterpRect(1.0f, ha, hb, hc, hd, va, vb, vc, vd, &r);
    EXPECT_EQ(r.left, 410);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.Width(), gCardWidth);
    EXPECT_EQ(r.Height(), gCardHeight);
    // On Friday the 13th the card arrives moving as it started: thrown away
    // from its target, it overshoots and comes back into it.
    gFridayThe13th = 1;
    SolveParametricCubicSpline(from, to, Velocity(-400, 0), &ha, &hb, &hc, &hd, &va, &vb, &vc, &vd);
    EXPECT_NEAR(Cubic(ha, hb, hc, hd, 1.0f), 410, 0.01);
    EXPECT_NEAR(3 * ha + 2 * hb + hc, -400, 0.01);  // the slope at the end
    EXPECT_GT(Cubic(ha, hb, hc, hd, 0.9f), 410);
}

TEST_F(Flights, TheStartVelocityIsScaledByEightAndLimited) {
    // From a place back to itself: the card swings out by the start slope
    // alone, at most 4/27 of it (at a third of the way). 100 x 8 and -70 x 8
    // are both limited to 500: about 74 pixels out, not 118 and 83.
    WEXRect at = Card(200, 200);
    FlyOneCard(1, 1, &at, &at, Velocity(100, -70), kMoveAutoPlay);
    short right = 0, up = 0;
    for (const DrawCommand &c : CommandsOfMode(kCopyFromCardsView, "off2")) {
        right = std::max<short>(right, static_cast<short>(c.dest.left - 200));
        up = std::max<short>(up, static_cast<short>(200 - c.dest.top));
    }
    EXPECT_NEAR(right, 74, 1);
    EXPECT_NEAR(up, 74, 1);
}

TEST_F(Flights, EveryStepComposesOnACleanGroundAndEndsOnTheTarget) {
    // Half the flight per step (the clock is read twice a step): the steps
    // cannot overlap.
    gStep = FlightDuration(kMoveThrown) / 4 + 1;
    WEXRect from = Card(10, 10), to = Card(400, 300);
    FlyOneCard(1, 1, &from, &to, Velocity(0, 0), kMoveThrown);
    const auto &log = DrawLog();
    ASSERT_FALSE(log.empty());
    // The first frame: the card and 2 pixels around it.
    EXPECT_EQ(log[0].target, "off2");
    EXPECT_EQ(log[0].mode, kCopyFromOffscreen1);
    EXPECT_EQ(log[0].dest.left, from.left - 2);
    // Each card drawn into Offscreen 2 lies on what was just copied there
    // from Offscreen 1, and is shown by the next copy to the window.
    int cards = 0;
    for (size_t i = 0; i < log.size(); i++) {
        if (log[i].target != "off2" || log[i].mode != kCopyFromCardsView)
            continue;
        cards++;
        ASSERT_GE(i, 1u);
        const DrawCommand &ground = log[i - 1];
        EXPECT_EQ(ground.target, "off2");
        EXPECT_EQ(ground.mode, kCopyFromOffscreen1);
        WEXRect covered = ground.dest;
        covered.Union(&log[i].dest);
        EXPECT_TRUE(covered.left == ground.dest.left && covered.top == ground.dest.top &&
                    covered.right == ground.dest.right && covered.bottom == ground.dest.bottom)
            << "card " << cards << " outside its clean ground";
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i + 1].target, "window");
        EXPECT_EQ(log[i + 1].mode, kCopyFromOffscreen2);
    }
    EXPECT_GE(cards, 3);
    // The old place comes back straight from Offscreen 1 when they do not overlap.
    EXPECT_FALSE(CommandsOfMode(kCopyFromOffscreen1, "window").empty());
    const DrawCommand last = CommandsOfMode(kCopyFromCardsView, "off2").back();
    EXPECT_EQ(last.dest.left, to.left);
    EXPECT_EQ(last.dest.top, to.top);
}

// Between steps the thread sleeps until the next display frame or the end:
// a flight still lasts its duration, with one step shown per frame.
TEST_F(Flights, EachStepWaitsForTheNextDisplayFrameAsleep) {
    short values[2] = {0, 5}, suits[2] = {0, 2};
    for (short kind : {kMoveDropped, kMoveAutoPlay, kMoveThrown, kMoveFromDeck, kMoveUndo}) {
        for (bool pile : {false, true}) {
            if (pile && kind > kMoveRedo)
                continue;  // piles fly only the kinds of moves
            SleepClock clock(1000);
            ClearDrawLog();
            WEXRect at = Card(100, 100);
            if (pile)
                FlyPile(1, values, suits, &at, &at, Velocity(0, 0), 20, kind);
            else
                FlyOneCard(1, 1, &at, &at, Velocity(0, 0), kind);
            EXPECT_EQ(SleepClock::Slept(), FlightDuration(kind)) << kind;
            EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen2, "window").size(), static_cast<size_t>(FlightFrames(kind) + 1))
                << kind;
            const std::vector<unsigned> &sleeps = SleepClock::sleeps;
            ASSERT_FALSE(sleeps.empty());
            for (size_t i = 0; i + 1 < sleeps.size(); i++) {
                EXPECT_GE(sleeps[i], 16u) << kind;
                EXPECT_LE(sleeps[i], 17u) << kind;
            }
            EXPECT_LE(sleeps.back(), 17u) << kind;
        }
    }
    // Drawing slower than the display: fewer steps, and still the whole way.
    SleepClock clock;
    SleepClock::lag = 30;
    ClearDrawLog();
    WEXRect from = Card(10, 10), to = Card(400, 300);
    FlyOneCard(1, 1, &from, &to, Velocity(0, 0), kMoveThrown);
    EXPECT_GE(SleepClock::now, FlightDuration(kMoveThrown));
    EXPECT_LE(CommandsOfMode(kCopyFromCardsView, "off2").size(), 2u + FlightDuration(kMoveThrown) / 31);
    const DrawCommand last = CommandsOfMode(kCopyFromCardsView, "off2").back();
    EXPECT_EQ(last.dest.left, to.left);
    EXPECT_EQ(last.dest.top, to.top);
}

TEST_F(Flights, APileFliesAsOneRunAndAStrayKindFliesNothing) {
    short values[4] = {0, 13, 12, 11}, suits[4] = {0, 1, 4, 1};
    WEXRect from = Card(10, 10), to = Card(300, 50);
    from.bottom = static_cast<short>(from.bottom + 2 * 20);
    FlyPile(3, values, suits, &from, &to, Velocity(0, 0), 20, 8);
    EXPECT_TRUE(DrawLog().empty());
    FlyPile(3, values, suits, &from, &to, Velocity(0, 0), 20, kMoveUndo);
    const auto runs = CommandsOfMode(kCopyFromMovingPileView, "off2");
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().src.Height(), gCardHeight + 40);
    EXPECT_EQ(runs.back().dest.left, 300);
    EXPECT_EQ(runs.back().dest.top, 50);
    EXPECT_EQ(runs.back().dest.Height(), gCardHeight + 40);
}

}  // namespace
