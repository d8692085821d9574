/*
 * Animates cards flying along a cubic curve. A Flight solves the curve from the start place, the
 * end place and a clamped starting velocity. RunFlight steps it once per display frame for a
 * duration chosen by move kind. Each step restores Offscreen 2 from the composed table in
 * Offscreen 1, draws the flyer there and copies the touched area to the window. FlyOneCard draws
 * one face per step; FlyPile first paints the whole pile into the moving-pile view, then copies
 * that strip per step. Both play the kind's sound first and change gDrawView as they go.
 */
#include "rendering/FlyingCards.h"

#include <algorithm>

#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/MoveKinds.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

// When 1, the end slope equals the start slope instead of zero, so cards arrive still moving.
unsigned char gFridayThe13th = 0;

namespace {

void Run(WEXView *target, short mode, const WEXRect &src, const WEXRect &dst) {
    gSrcRect = src;
    gDestRect = dst;
    gDrawingMode = mode;
    if (target)
        target->Draw();
    gDrawingMode = kNoDrawingMode;
}

void ToWindow(short mode, const WEXRect &r) { Run(gServices().TableWindow(), mode, r, r); }

void CleanOffscreen2(const WEXRect &r) { Run(Offscreen2(), kCopyFromOffscreen1, r, r); }

// Scales by 8 and holds the result to plus or minus 500: 70 gives 560, clamped to 500; -3 gives
// -24.
short Limit(int v) { return static_cast<short>(std::clamp(v * 8, -500, 500)); }

// The curve of one flight and what is drawn at each of its points.
struct Flight {
    float ha, hb, hc, hd, va, vb, vc, vd;
    short height;  // 0: one card

    // Only the top-left corner follows the curve; At supplies the size.
    Flight(const WEXRect &from, const WEXRect &to, WEXPoint velocity, short h) : height(h) {
        WEXPoint start, end, slope;
        start.Set(from.left, from.top);
        end.Set(to.left, to.top);
        slope.Set(Limit(velocity.h), Limit(velocity.v));
        SolveParametricCubicSpline(start, end, slope, &ha, &hb, &hc, &hd, &va, &vb, &vc, &vd);
    }
    WEXRect At(float t) const {
        WEXRect r;
        // A pile keeps its given height; height 0 means one card of gCardHeight.
        if (height)
            InterpPileRect(t, ha, hb, hc, hd, va, vb, vc, vd, height, &r);
        else
            SmartInterpRect(t, ha, hb, hc, hd, va, vb, vc, vd, &r);
        return r;
    }
};

// Draws what flies at r into Offscreen 2.
typedef void (*DrawFlyer)(const WEXRect &r, const void *what);

// Runs the timed steps until the flight's duration has passed, one step per
// display frame, sleeping between them; the last step is drawn at t = 1. Each
// step copies the old and new places once. `shown`: the step at t = 0 is
// already on the window.
void RunFlight(const Flight &flight, WEXRect r, unsigned duration, DrawFlyer draw, const void *what, bool shown) {
    const unsigned start = GetFrameCounter();
    unsigned elapsed = 0;
    for (;;) {
        if (shown) {
            // Until the next frame, or the end when that comes first.
            const unsigned frame = elapsed * 60u / 1000u;
            SleepUntilFrameCounter(start + std::min(DisplayFrameStart(frame + 1), duration));
            // The clamp makes the last step land exactly at t = 1.
            elapsed = std::min(GetFrameCounter() - start, duration);  // wrap-safe
        }
        // When shown starts false, the first step is drawn at once without waiting; every later
        // step waits.
        shown = true;
        const WEXRect old = r;
        // t runs from 0 to 1: with a duration of 400 and 100 elapsed, t is 0.25.
        r = flight.At(static_cast<float>(elapsed) / static_cast<float>(duration));
        WEXRect overlap = old;
        overlap.Intersect(&r);
        // When the places overlap, one copy of their union replaces old and new at once.
        if (!overlap.IsEmpty()) {
            WEXRect u = old;
            u.Union(&r);
            CleanOffscreen2(u);
            draw(r, what);
            ToWindow(kCopyFromOffscreen2, u);
        } else {
            // The old place straight from the table, then the card on a clean ground.
            ToWindow(kCopyFromOffscreen1, old);
            CleanOffscreen2(r);
            draw(r, what);
            ToWindow(kCopyFromOffscreen2, r);
        }
        // The step with elapsed equal to duration ends the loop, so the card finishes at the
        // curve's end point.
        if (elapsed >= duration)
            break;
    }
}

struct OneCard {
    short value, suit;
};

void DrawOneCard(const WEXRect &r, const void *what) {
    const OneCard *card = static_cast<const OneCard *>(what);
    WEXRect at = r;
    gDrawView = Offscreen2();
    DrawCard(card->value, card->suit, &at, 1);
}

struct RunOfCards {
    short count, spacing;
};

void DrawRun(const WEXRect &r, const void *what) {
    const RunOfCards *run = static_cast<const RunOfCards *>(what);
    WEXRect at(r.left, r.top, static_cast<short>(r.left + gCardWidth), static_cast<short>(r.top + gCardHeight));
    gDrawView = Offscreen2();
    DrawPileOfCards(run->count, run->spacing, &at);
}

}  // namespace

// Drops and short returns take 8 frames, throws and double clicks 24, auto play 12, and deck moves
// and kind 10 take 6.
short FlightFrames(short kind) {
    switch (kind) {
    case kMoveDropped:
    case kMoveShortReturn: return 8;
    case kMoveThrown:
    case kMoveDoubleClick: return 24;
    case kMoveAutoPlay: return 12;
    case kMoveFromDeck:
    case 10: return 6;
    default:  // returns, undo, redo and kinds no caller passes
        return 16;
    }
}

// Frames at 60 per second, truncated: 24 frames give 399 and 8 give 133.
unsigned FlightDuration(short kind) { return static_cast<unsigned>(FlightFrames(kind) * 16.666666); }

void SolveParametricCubicSpline(WEXPoint start, WEXPoint end, WEXPoint velocity, float *ha, float *hb, float *hc,
                                float *hd, float *va, float *vb, float *vc, float *vd) {
    // Solves a t^3 + b t^2 + c t + d for each axis with value p0 and slope s0 at t = 0, value p1
    // and slope s1 at t = 1. From 0 to 100 with both slopes 0: d = 0, c = 0, a = -200, b = 300, so
    // t = 0.5 gives 50.
    auto solve = [](float p0, float p1, float s0, float *a, float *b, float *c, float *d) {
        const float s1 = gFridayThe13th == 1 ? s0 : 0.0f;
        *d = p0;
        *c = s0;
        *a = (p1 - *c - *d - (s1 - *c) / 2) * -2;
        *b = (s1 - *c - 3 * *a) / 2;
    };
    solve(start.h, end.h, velocity.h, ha, hb, hc, hd);
    solve(start.v, end.v, velocity.v, va, vb, vc, vd);
}

// Horner form of the cubic.
float Cubic(float a, float b, float c, float d, float t) { return ((a * t + b) * t + c) * t + d; }

void InterpPileRect(float t, float ha, float hb, float hc, float hd, float va, float vb, float vc, float vd,
                    short height, WEXRect *r) {
    // The casts truncate toward zero.
    r->left = static_cast<short>(Cubic(ha, hb, hc, hd, t));
    r->top = static_cast<short>(Cubic(va, vb, vc, vd, t));
    r->right = static_cast<short>(r->left + gCardWidth);
    r->bottom = static_cast<short>(r->top + height);
}

void SmartInterpRect(float t, float ha, float hb, float hc, float hd, float va, float vb, float vc, float vd,
                     WEXRect *r) {
    InterpPileRect(t, ha, hb, hc, hd, va, vb, vc, vd, gCardHeight, r);
}

void DrawPileOfCards(short count, short spacing, WEXRect *rect) {
    // With 3 cards spaced 15 and a card height of 96: 96 + 2 x 15 = 126.
    const short height = static_cast<short>(gCardHeight + spacing * (count - 1));
    gSrcRect.Set(0, 0, gCardWidth, height);
    gDestRect = *rect;
    // Keeps rect's left, top and right; the bottom is recomputed from the pile height.
    gDestRect.bottom = static_cast<short>(rect->top + height);
    gDrawingMode = kCopyFromMovingPileView;
    if (gDrawView)
        gDrawView->Draw();
    gDrawingMode = kNoDrawingMode;
}

void FlyOneCard(short value, short suit, WEXRect *start, WEXRect *target, WEXPoint velocity, short kind) {
    gServices().PlayFlyingSound(kind);
    const Flight flight(*start, *target, velocity, 0);
    const WEXRect r = flight.At(0);
    const OneCard card{value, suit};
    // The first frame, so the card shows at once at its start.
    WEXRect u = r;
    u.Inset(-2, -2);
    CleanOffscreen2(u);
    DrawOneCard(r, &card);
    ToWindow(kCopyFromOffscreen2, u);
    // shown is true, so the first step waits a frame instead of redrawing the start.
    RunFlight(flight, r, FlightDuration(kind), DrawOneCard, &card, true);
}

void FlyPile(short count, short *values, short *suits, WEXRect *start, WEXRect *target, WEXPoint velocity,
             short spacing, short kind) {
    // Kinds outside kMoveNone to kMoveRedo are refused before any sound or drawing.
    if (kind < kMoveNone || kind > kMoveRedo) {
        VDebugStr("Invalid type of move for pile");
        return;
    }
    gServices().PlayFlyingSound(kind);
    // The area cleaned and copied each step takes the start rectangle's height.
    const Flight flight(*start, *target, velocity, start->Height());
    gDrawView = MovingPileOffView();
    WEXRect c(0, 0, gCardWidth, gCardHeight);
    // values and suits are read from index 1 to count, so index 0 is unused. Each card is drawn
    // spacing lower than the one before.
    for (short i = 1; i <= count; i++) {
        DrawCard(values[i], suits[i], &c, 1);
        c.Offset(0, spacing);
    }
    // gDrawView goes back to the table offscreen; DrawRun points it at Offscreen 2 at each step.
    gDrawView = gOffscreen1;
    const RunOfCards run{count, spacing};
    // shown is false, so the first step draws t = 0 at once, with the start place as both old and
    // new.
    RunFlight(flight, flight.At(0), FlightDuration(kind), DrawRun, &run, false);
}
