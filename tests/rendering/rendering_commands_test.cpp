// Every drawing command executed into the offscreens, checked by reading the
// pixels back.
// test-labels: x11
#include <cstdio>
#include <string>
#include <vector>

#include "tests/rendering/RenderingTable.h"

using namespace rendering_test;

namespace {

// The whole image of a view, for "nothing was drawn" checks.
std::vector<guint32> Snapshot(WEXOffView *view) {
    // Reads the view's whole pixmap back through GDK, row by row, so two snapshots compare equal
    // only when every pixel matches.
    const int w = view->image->bounds.Width(), h = view->image->bounds.Height();
    GdkImage *image = gdk_drawable_get_image(view->image->pixmap, 0, 0, w, h);
    std::vector<guint32> pixels;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pixels.push_back(gdk_image_get_pixel(image, x, y));
    // The read-back image is a separate GDK object and is released here once its pixels are copied
    // into the vector.
    g_object_unref(image);
    return pixels;
}

}  // namespace

// Uses Table unchanged, so each test runs on Table's offscreens and globals.
class Commands : public Table {};

TEST_F(Commands, EveryModeResetsTheCommandAndUnsupportedOnesDrawNothing) {
    // gNewMask covers all of Offscreen 2, so a mode that applies it clips nothing on this view.
    gNewMask.Set(&gOffscreen2->fImage.bounds);
    gPictID = 9999;  // missing: the picture modes must survive it
    // String, stack and blend region are all null, so each mode in the loop must run without them.
    gTheString = nullptr;
    gTheStack = nullptr;
    gBlendHiliteRgn = nullptr;
    // Modes whose run must leave Offscreen 2 exactly as it was; the other modes may draw and are
    // checked only for the state reset and the printed message.
    const std::vector<short> silent = {-1, 0, 3, 9, 10, 11, 13, 17, 24, 25, 31, 36, 40};
    for (short mode = -1; mode <= 36; mode++) {
        // Taken before each mode, because an earlier mode in the loop may already have drawn.
        std::vector<guint32> before = Snapshot(gOffscreen2);
        // Set to 0 so that finding 2 afterwards shows the run itself reset the style.
        gHiliteMode = 0;
        // Both rects are set again on each pass, because some commands move them.
        gSrcRect.Set(10, 10, 20, 20);
        gDestRect.Set(30, 30, 68, 83);
        testing::internal::CaptureStdout();
        Run(gOffscreen2, mode);
        // Flushes C stdio so any printf output from the command reaches the capture before it is
        // read.
        fflush(stdout);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(gDrawingMode, kNoDrawingMode) << "mode " << mode;
        EXPECT_EQ(gHiliteMode, 2) << "mode " << mode;
        bool isSilent = false;
        for (short s : silent)
            isSilent |= s == mode;
        if (isSilent) {
            EXPECT_EQ(Snapshot(gOffscreen2), before) << "mode " << mode;
        }
        // The message must appear for kFrameOval and for no other mode, including the out-of-range
        // -1.
        EXPECT_EQ(out.find("kFrameOval: not implemented") != std::string::npos, mode == kFrameOval);
    }
}

TEST_F(Commands, CardFaceGoesThroughTheRoundedMask) {
    WEXRect ace = CardAt(100, 100);
    // Value 1, suit 1, face up: the ace of spades cell.
    DrawCard(1, 1, &ace, 1);
    EXPECT_EQ(At(gOffscreen1, 119, 126), kAceOfSpades);
    EXPECT_EQ(At(gOffscreen1, 100, 126), kBlack);            // the cell's frame
    // The card's top-left corner lies outside the rounded mask, so it keeps the table tile.
    EXPECT_EQ(At(gOffscreen1, 100, 100), TileAt(100, 100));  // corners stay clear
    EXPECT_EQ(At(gOffscreen1, 137, 152), TileAt(137, 152));
    WEXRect two = CardAt(200, 100);
    DrawCard(2, 1, &two, 1);
    // Any other card shows the plain face colour at the same offset (19, 26) from its corner.
    EXPECT_EQ(At(gOffscreen1, 219, 126), kFace);
}

TEST_F(Commands, HiliteStylePicksTheBandAndMovesTheSourceForGood) {
    struct Case {
        short style;
        guint32 colour;
        short bandsDown;
    };
    // Style 2 copies the normal cell. Style 0 reads four card heights lower, past the 4 rows of 13
    // cells. Style 1 and any other value, such as 7, read eight heights lower.
    for (const Case &c :
         {Case{2, kFace, 0}, Case{0, kHiliteEmpty, 4}, Case{1, kHiliteOther, 8}, Case{7, kHiliteOther, 8}}) {
        gHiliteMode = c.style;
        // The source is reset on each pass, because the command leaves it moved.
        gSrcRect = gCardRects[2];
        gDestRect = CardAt(150, 150);
        Run(gOffscreen1, kCopyFromCardsView);
        EXPECT_EQ(At(gOffscreen1, 169, 176), c.colour) << "style " << c.style;
        // Style 1 leaves gSrcRect.top at gCardRects[2].top + 8 * gCardHeight after the copy; it is
        // not moved back.
        EXPECT_EQ(gSrcRect.top, gCardRects[2].top + c.bandsDown * gCardHeight) << "style " << c.style;
        EXPECT_EQ(gHiliteMode, 2);
    }
}

TEST_F(Commands, CardBacksShowOnlyInTheNormalStyleAndFaceDownIgnoresTheCard) {
    WEXRect r = CardAt(50, 150);
    // In hilite styles 0 and 1, DrawCardBack leaves the tile untouched.
    for (short style : {0, 1}) {
        gHiliteMode = style;
        DrawCardBack(&r);
        EXPECT_EQ(At(gOffscreen1, 69, 176), TileAt(69, 176)) << "style " << style;
    }
    // Face down shows the back whatever the value and suit, while the corner outside the card
    // shape stays clear.
    DrawCard(12, 3, &r, 0);
    EXPECT_EQ(At(gOffscreen1, 69, 176), kBack);
    EXPECT_EQ(At(gOffscreen1, 50, 150), TileAt(50, 150));
    // Face up with no value: the background where the card would be.
    DrawCard(0, 2, &r, 1);
    EXPECT_EQ(At(gOffscreen1, 69, 176), TileAt(69, 176));
}

TEST_F(Commands, EraseRestoresTheSourceRectAndIgnoresTheDestination) {
    WEXRect a(10, 10, 30, 30), b(40, 10, 60, 30);
    // Both rects are whitened first, so only a rect the command restores turns back into the tile.
    Fill(gOffscreen1, a, kWhite);
    Fill(gOffscreen1, b, kWhite);
    gSrcRect = a;
    gDestRect = b;
    Run(gOffscreen1, kErase);
    EXPECT_EQ(At(gOffscreen1, 21, 21), TileAt(21, 21));
    EXPECT_EQ(At(gOffscreen1, 51, 21), kWhite);
}

TEST_F(Commands, BackgroundCopiesPlainOrThroughTheCardShape) {
    WEXRect r = CardAt(200, 200);
    Fill(gOffscreen1, r, kWhite);
    gSrcRect = r;
    gDestRect = r;
    // Through the card region, the inside gets the tile back while the rect's corner, outside the
    // rounded shape, stays white.
    Run(gOffscreen1, kCopyBackgroundThroughRgn);
    EXPECT_EQ(At(gOffscreen1, 219, 226), TileAt(219, 226));
    EXPECT_EQ(At(gOffscreen1, 200, 200), kWhite);
    gSrcRect = r;
    gDestRect = r;
    // The plain copy ignores the card shape, so even the corner is restored.
    Run(gOffscreen1, kCopyFromBackgroundView);
    EXPECT_EQ(At(gOffscreen1, 200, 200), TileAt(200, 200));
}

TEST_F(Commands, EmptyPileShowsOnlyTheIndentationRing) {
    WEXRect r = CardAt(300, 30);
    // Whitened first, so the inside reading as the tile afterwards shows the call put the
    // background back there and drew only the ring.
    Fill(gOffscreen1, r, kWhite);
    DrawEmptyPile(&r);
    EXPECT_EQ(At(gOffscreen1, 301, 56), kSlotRing);
    EXPECT_EQ(At(gOffscreen1, 319, 56), TileAt(319, 56));  // the slot's inside is not drawn
    EXPECT_EQ(At(gOffscreen1, 306, 56), TileAt(306, 56));
}

TEST_F(Commands, ScoreIndentationRingAndCornerPicture) {
    gDestRect.Set(300, 200, 390, 246);
    Run(gOffscreen1, kDrawScoreIndentation);
    // The source is sized from the destination: 390 - 300 gives a right edge of 90, and 246 - 200
    // gives a bottom of 46.
    EXPECT_EQ(gSrcRect.right, 90);
    EXPECT_EQ(gSrcRect.bottom, 46);
    EXPECT_EQ(At(gOffscreen1, 301, 220), kScoreRing);
    EXPECT_EQ(At(gOffscreen1, 345, 223), TileAt(345, 223));
    Run(gOffscreen1, kDrawCornerPicture);
    // The corner picture reaches the window's last pixel, while 16 columns in on the same row
    // still shows the tile.
    EXPECT_EQ(At(gOffscreen1, gWindowWidth - 1, gWindowHeight - 1), 0xC0C0C0u);
    EXPECT_EQ(At(gOffscreen1, gWindowWidth - 16, gWindowHeight - 1), TileAt(gWindowWidth - 16, gWindowHeight - 1));
}

TEST_F(Commands, GreyedCardIsAStippledSmallerFace) {
    WEXRect r = CardAt(300, 100);
    DrawGreyedOutCard(2, 1, &r, 1);
    // The face is inset by 4 pixels: 300 + 4 gives 304, and the bottom moves up by 4.
    EXPECT_EQ(gDestRect.left, 304);
    EXPECT_EQ(gDestRect.bottom, r.bottom - 4);
    int faces = 0;
    for (int x = 310; x < 318; x++)
        faces += At(gOffscreen1, x, 130) == kFace;
    // A stipple sets every other pixel, so 4 of the 8 pixels from x = 310 to 317 are face.
    EXPECT_EQ(faces, 4);  // every other pixel
    EXPECT_EQ(At(gOffscreen1, 302, 130), TileAt(302, 130));
    // Suit 0 face up draws nothing; no value face up erases.
    std::vector<guint32> before = Snapshot(gOffscreen1);
    // Suit 0 face up draws nothing at all.
    DrawGreyedOutCard(3, 0, &r, 1);
    EXPECT_EQ(Snapshot(gOffscreen1), before);
    // Value 0 erases the stippled pixels back to the tile.
    DrawGreyedOutCard(0, 0, &r, 1);
    EXPECT_EQ(At(gOffscreen1, 311, 130), TileAt(311, 130));
}

TEST_F(Commands, RedealButtonAndItsCountMark) {
    struct Case {
        unsigned char pressed;
        short left;
        guint32 button;
        guint32 markSpot;  // what the count-mark box shows
    };
    // A count of 1 or 2 shows its mark; 10 shows no mark, so the mark box reads the button's own
    // colour; a pressed button shows no mark either.
    const Case cases[] = {{0, 1, kRedeal, kMark1},
                          {0, 2, kRedeal, kMark2},
                          {0, 10, kRedeal, kRedeal},
                          {1, 1, kRedealPressed, kRedealPressed}};
    WEXRect r = CardAt(50, 50);  // button 20 x 30 at (59, 61)
    for (const Case &c : cases) {
        // Set to Offscreen 2 before each call, so finding Offscreen 1 afterwards shows the call
        // switched the draw view.
        gDrawView = gOffscreen2;
        DrawRedealButton(&r, c.pressed, c.left);
        EXPECT_EQ(gDrawView, gOffscreen1);
        EXPECT_EQ(At(gOffscreen1, 60, 85), c.button) << c.left;
        EXPECT_EQ(At(gOffscreen1, 72, 66), c.markSpot) << c.left;
    }
    Fill(gOffscreen1, r, kWhite);
    gDrawView = gOffscreen2;
    // A count of 0 draws no button over the white fill, but still switches the draw view.
    DrawRedealButton(&r, 0, 0);
    EXPECT_EQ(gDrawView, gOffscreen1);
    EXPECT_EQ(At(gOffscreen1, 60, 85), kWhite);
}

TEST_F(Commands, ImagesAreCentredAtTheirOwnSize) {
    for (short mode : {kDrawImage8, kDrawImage32}) {
        gPictID = 9000;  // 30 x 20
        gDestRect.Set(100, 100, 110, 110);
        Run(gOffscreen1, mode);
        // A 30 x 20 picture centred on (105, 105) gives left 105 - 15 = 90, top 105 - 10 = 95,
        // right 120 and bottom 115.
        EXPECT_EQ(gDestRect.left, 90);
        EXPECT_EQ(gDestRect.top, 95);
        EXPECT_EQ(gDestRect.right, 120);
        EXPECT_EQ(gDestRect.bottom, 115);
        EXPECT_EQ(At(gOffscreen1, 91, 96), kBigImage);
        // Cleared so the missing-picture pass below can show that nothing was drawn.
        Fill(gOffscreen1, WEXRect(80, 80, 130, 130), kWhite);
        // A missing picture draws nothing and leaves the centred empty rect.
        gPictID = 9999;
        gDestRect.Set(100, 100, 110, 110);
        Run(gOffscreen1, mode);
        // With no picture the rect collapses to its centre, 105.
        EXPECT_EQ(gDestRect.left, 105);
        EXPECT_EQ(gDestRect.right, 105);
        EXPECT_EQ(gDestRect.top, 105);
        EXPECT_EQ(At(gOffscreen1, 105, 105), kWhite);
    }
}

TEST_F(Commands, PicturesScaledOrClippedToTheirRect) {
    gPictID = 9000;
    gDestRect.Set(0, 0, 60, 40);
    Run(gOffscreen1, kDrawPicture);
    // Stretched over the 60 x 40 rect, twice the picture's size, so even (59, 39) is picture.
    EXPECT_EQ(At(gOffscreen1, 59, 39), kBigImage);
    gPictID = 9000;
    gDestRect.Set(200, 200, 210, 210);
    Run(gOffscreen1, kDrawClippedPicture);
    // The rect grows to the picture's own size from its top-left corner: 200 + 30 and 200 + 20.
    EXPECT_EQ(gDestRect.right, 230);
    EXPECT_EQ(gDestRect.bottom, 220);
    EXPECT_EQ(At(gOffscreen1, 205, 205), kBigImage);
    // The drawing stays clipped to the original 10 x 10 rect, so (215, 205) keeps the tile.
    EXPECT_EQ(At(gOffscreen1, 215, 205), TileAt(215, 205));
}

TEST_F(Commands, PaintsAndFrames) {
    gDestRect.Set(10, 200, 20, 210);
    Run(gOffscreen1, kPaintWhite);
    EXPECT_EQ(At(gOffscreen1, 15, 205), kWhite);
    gSrcRect.Set(30, 200, 40, 210);
    Run(gOffscreen1, kPaintRect);  // the foreground is black again
    EXPECT_EQ(At(gOffscreen1, 35, 205), kBlack);
    gSrcRect.Set(50, 200, 60, 210);
    Run(gOffscreen1, kFrameRect);
    EXPECT_EQ(At(gOffscreen1, 55, 205), kWhite);
    // The blend region is an opaque paint in the current (now white) foreground.
    WEXRegion blend;
    WEXRect area(70, 200, 80, 210);
    blend.Set(&area);
    gBlendHiliteRgn = &blend;
    // A partial blend amount still gives exactly white, not a mix with the tile.
    gBlendAmount = 20000;
    Run(gOffscreen1, kPaintBlendRgn);
    // Cleared before the region on the stack goes out of scope.
    gBlendHiliteRgn = nullptr;
    EXPECT_EQ(At(gOffscreen1, 75, 205), kWhite);
}

TEST_F(Commands, NewMaskClipsUntilRestored) {
    WEXRect small(0, 0, 50, 50);
    gNewMask.Set(&small);
    Run(gOffscreen1, kSetNewMask);
    gSrcRect.Set(0, 0, 100, 100);
    // The 100 x 100 paint is cut to the 50 x 50 mask.
    Run(gOffscreen1, kPaintRect);
    EXPECT_EQ(At(gOffscreen1, 10, 10), kBlack);
    EXPECT_EQ(At(gOffscreen1, 60, 60), TileAt(60, 60));
    // Card shapes are cut by the mask too.
    WEXRect card = CardAt(30, 10);
    Fill(gOffscreen1, WEXRect(0, 0, 100, 100), kWhite);
    DrawCard(2, 1, &card, 1);
    EXPECT_EQ(At(gOffscreen1, 45, 30), kFace);
    // Inside the mask the face is drawn, and outside it the pixel reads as the tile.
    EXPECT_EQ(At(gOffscreen1, 55, 30), TileAt(55, 30));
    Run(gOffscreen1, kRestoreMask);
    gSrcRect.Set(0, 0, 100, 100);
    Run(gOffscreen1, kPaintRect);
    // After kRestoreMask the same paint reaches (60, 60).
    EXPECT_EQ(At(gOffscreen1, 60, 60), kBlack);
}

TEST_F(Commands, CopiesBetweenTheTableOffscreens) {
    Fill(gOffscreen2, WEXRect(0, 0, 20, 20), kWhite);
    gSrcRect.Set(0, 0, 20, 20);
    gDestRect.Set(100, 100, 120, 120);
    // The mode names the source offscreen, and Run's view is the destination.
    Run(gOffscreen1, kCopyFromOffscreen2);
    EXPECT_EQ(At(gOffscreen1, 110, 110), kWhite);
    gSrcRect.Set(100, 100, 120, 120);
    gDestRect.Set(200, 100, 220, 120);
    Run(gOffscreen2, kCopyFromOffscreen1);
    EXPECT_EQ(At(gOffscreen2, 210, 110), kWhite);
}

TEST_F(Commands, MovingPileViewDrawsCardShapesAndIgnoresErase) {
    WEXView *pile = gMovingPileOffView;
    // DrawCard draws into gDrawView, so the card below lands in the pile view.
    gDrawView = pile;
    WEXRect top = CardAt(0, 0);
    DrawCard(2, 1, &top, 1);
    EXPECT_EQ(At(gMovingPileOffView, 19, 26), kFace);
    EXPECT_EQ(At(gMovingPileOffView, 0, 0), kBlack);  // never masked: only the card shape
    // A hilited card is its painted shape; the style is left as it was.
    WEXRect second = CardAt(0, 60);
    gHiliteMode = 0;
    gSrcRect = gCardRects[2];
    gDestRect = second;
    Fill(gMovingPileOffView, second, kWhite);
    Run(pile, kCopyFromCardsView);
    // Unlike on the table, the pile view leaves the hilite style at 0.
    EXPECT_EQ(gHiliteMode, 0);
    // The hilited card is painted as a solid black card shape, and the white corner outside that
    // shape is left alone.
    EXPECT_EQ(At(gMovingPileOffView, 19, 86), kBlack);
    EXPECT_EQ(At(gMovingPileOffView, 0, 60), kWhite);
    testing::internal::CaptureStdout();
    gSrcRect = top;
    Run(pile, kErase);
    fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("kErase in CMovingPileOffView::DoDraw() not implemented"),
              std::string::npos);
    // kErase only prints its message, and the card is still there.
    EXPECT_EQ(At(gMovingPileOffView, 19, 26), kFace);
    // Onto the table through the rounded card outline.
    gSrcRect = top;
    gDestRect = CardAt(100, 200);
    Run(gOffscreen1, kCopyFromMovingPileView);
    EXPECT_EQ(At(gOffscreen1, 119, 226), kFace);
    // Copied onto the table through the rounded outline, so the corner keeps the tile.
    EXPECT_EQ(At(gOffscreen1, 100, 200), TileAt(100, 200));
}

// A stack of ten places from (100, 100), each fifth card one pixel right and up,
// as the engine's stacks describe themselves.
class Stacks : public Table {
protected:
    static WEXRect Place(short i) {
        WEXRect r = CardAt(100, 100);
        // Integer division by 5: places 1 to 4 stay put, 5 to 9 move (1, -1), and 10 moves (2,
        // -2).
        r.Offset(static_cast<short>(i / 5), static_cast<short>(-(i / 5)));
        return r;
    }
    void Deal(short count, bool faceUp = true) {
        stack = StackPicture{};
        stack.count = count;
        stack.capacity = 10;
        // A count below 1 still puts the top at place 1.
        stack.top = Place(count < 1 ? 1 : count);
        stack.first = Place(1);
        stack.last = Place(10);
        stack.emptySpot = Place(1);
        stack.topFaceUp = count >= 1 && faceUp;
        // The top card is value 2, suit 1, which draws as the plain face colour.
        stack.topValue = count >= 1 ? 2 : 0;
        stack.topSuit = count >= 1 ? 1 : 0;
        // Points at the fixture's member, so it is valid only while the test object lives.
        gTheStack = &stack;
    }
    // Counts white pixels in a 3 x 4 block at the stack's bottom-left, where edge lines appear.
    int WhiteNearTheBottomLeft() {
        int whites = 0;
        for (int x = 100; x <= 102; x++)
            for (int y = 150; y <= 153; y++)
                whites += At(gOffscreen1, x, y) == kWhite;
        return whites;
    }
    StackPicture stack;
};

TEST_F(Stacks, EdgesForEveryStackAndLinesFromFiveCards) {
    Deal(4);
    Run(gOffscreen1, kDrawStack);
    // Four cards keep the top at place 4, with no offset and no edge lines.
    EXPECT_EQ(At(gOffscreen1, 120, 126), kFace);
    EXPECT_EQ(WhiteNearTheBottomLeft(), 0);
    Deal(5);
    Run(gOffscreen1, kDrawStack);
    EXPECT_EQ(At(gOffscreen1, 100, 120), 0x202020u);  // left edge pattern
    EXPECT_GT(WhiteNearTheBottomLeft(), 0);
    // With five cards the top sits at place 5, so (120, 126) moves to (121, 125).
    EXPECT_EQ(At(gOffscreen1, 121, 125), kFace);  // the top card, one step up and right
}

TEST_F(Stacks, FaceDownTopShowsTheBack) {
    Deal(1, false);
    Run(gOffscreen1, kDrawStack);
    EXPECT_EQ(At(gOffscreen1, 120, 126), kBack);
}

TEST_F(Stacks, AnEmptyStackShowsItsSlotOnlyWhenAsked) {
    Deal(0);
    Fill(gOffscreen1, CardAt(100, 100), kWhite);
    Run(gOffscreen1, kDrawStack);
    EXPECT_EQ(At(gOffscreen1, 101, 126), TileAt(101, 126));
    Run(gOffscreen1, kDrawStackHilited);
    // Only the hilited draw shows the empty slot's ring.
    EXPECT_EQ(At(gOffscreen1, 101, 126), kSlotRing);
}

int main(int argc, char **argv) { return Main(argc, argv); }
