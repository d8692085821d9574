// Shared set-up of the table-drawing tests: a realised window, the fixture
// pictures, a background catalogue of one tile, one wide picture and two
// gradients, and helpers that read pixels back from the offscreens.
#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

namespace rendering_test {

inline bool &HaveDisplay() {
    static bool have = false;
    return have;
}

// Colours of the fixture pictures.
enum : guint32 {
    kBlack = 0x000000,
    kWhite = 0xFFFFFF,
    kFace = 0xFF0000,         // faces.xpm
    kAceOfSpades = 0xFF8000,  // its first cell
    kLargeFace = 0xFF00FF,    // faces-large.xpm (size 4)
    kHiliteEmpty = 0x00FF00,  // 13005: style 0
    kHiliteOther = 0x0000FF,  // 13006: style 1
    kAltFace = 0xFFFF00,
    kAltHiliteEmpty = 0x00C000,
    kSpecialFace = 0x804000,
    kBack = 0x000080,
    kSlotRing = 0x808080,
    kSlotInside = 0xFFFF00,
    kScoreRing = 0x404040,
    kRedeal = 0x00FFFF,
    kRedealPressed = 0x008080,
    kMark1 = 0xFF00FF,
    kMark2 = 0x800080,
    kTileCorner = 0xFFFFFF,  // tile.xpm's pixel (0, 0)
    kTile = 0x008000,
    kWide = 0x400040,
    kBigImage = 0x00FF80,
};

inline guint32 Pixel(GdkDrawable *d, int x, int y) {
    GdkImage *image = gdk_drawable_get_image(d, x, y, 1, 1);
    guint32 p = image ? gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF : 0xDEADBEEF;
    if (image)
        g_object_unref(image);
    return p;
}

inline guint32 At(WEXOffView *view, int x, int y) { return Pixel(view->image->pixmap, x, y); }

inline void Fill(WEXOffView *view, const WEXRect &r, guint32 rgb) {
    WEXColor c;
    c.Set(static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257),
          static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257), static_cast<unsigned short>((rgb & 0xFF) * 257));
    view->SetForeColor(&c);
    WEXRect area = r;
    view->Paint(&area);
    view->SetForeColor(&gMyBlackColor);
}

inline BGInfo *Entry(short pathIndex, short resID, const char *name, short kind) {
    BGInfo *info = new BGInfo{};
    info->pathIndex = pathIndex;
    info->resID = resID;
    strncpy(info->name, name, sizeof info->name - 1);
    info->kind = kind;
    return info;
}

// Patterns "Tile" (square, resource 6001), "Empty" (0 x 0) and "Missing";
// pictures "Wide" (6002) and "Square" (the tile as a file); gradients
// "Blue" and "Red".
inline void FillCatalogue() {
    gBGManager.fLists[400] = Entry(-1, 6001, "Tile", 3);
    gBGManager.fLists[401] = Entry(-1, 6003, "Empty", 3);
    gBGManager.fLists[402] = Entry(-1, 6004, "Missing", 3);
    gBGManager.fPatternCount = 3;
    static char squarePath[] = ZAV_TEST_FIXTURES "/rendering/pixmaps/tile.xpm";
    gBGManager.fPaths[0] = squarePath;
    gBGManager.fPathCount = 1;
    gBGManager.fLists[0] = Entry(-1, 6002, "Wide", 3);
    gBGManager.fLists[1] = Entry(0, 0, "Square", 3);
    gBGManager.fPictureCount = 2;
    gBGManager.fLists[800] = Entry(0, 10001, "Blue", 2);
    gBGManager.fLists[801] = Entry(0, 10002, "Red", 2);
    gBGManager.fGradientCount = 2;
}

inline void ChooseBackground(short type, const char *name) {
    *gServices().PlayerBackgroundType() = type;
    strncpy(gServices().PlayerBackgroundName(), name, 255);
}

inline void UseWindowSize(short size) {
    gWindowSize = size;
    FixWindowSize();
    gCardCurve = 8;
    SetUpCardMask();
}

// Every view allocated and drawn once at size 1 on the tile background,
// Offscreen 1 the drawing view, normal hilite style.
class Table : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay())
            GTEST_SKIP() << "needs an X display";
        ClearErrorCode();
        gOffViewAllocationCheck = nullptr;
        ChooseBackground(kPatternBackground, "Tile");
        *gServices().PlayerAltCardFaces() = 0;
        gCrazyWeaselEasterEggOn = 0;
        UseWindowSize(1);
        ASSERT_EQ(AllocateEverything(), 0);
        ASSERT_EQ(UpdateOffscreenViews(), 0);
        gDrawView = gOffscreen1;
        gHiliteMode = 2;
    }
    void TearDown() override {
        DisposeAllTheOffscreenStuff();
        gOffViewAllocationCheck = nullptr;
        gDrawingMode = kNoDrawingMode;
    }
    // The background that the tile pattern puts at (x, y).
    static guint32 TileAt(int x, int y) { return x % 8 == 0 && y % 8 == 0 ? kTileCorner : kTile; }
    static WEXRect CardAt(short left, short top) {
        return WEXRect(left, top, static_cast<short>(left + gCardWidth), static_cast<short>(top + gCardHeight));
    }
    static void Run(WEXView *view, short mode) {
        gDrawingMode = mode;
        view->Draw();
    }
};

inline int Main(int argc, char **argv, const char *resources = ZAV_TEST_FIXTURES "/rendering/ZAV.txt") {
    HaveDisplay() = gtk_init_check(&argc, &argv);
    testing::InitGoogleTest(&argc, argv);
    if (HaveDisplay()) {
        vantu_setgamename("ZAV");
        setenv("ZAV_DATA", ZAV_TEST_FIXTURES "/rendering", 1);
        vantu_initpaths(argv[0]);
        InitializeDB(resources);
        WEXWindow *window = new WEXWindow;
        window->Init(0);
        SetUpColors();
        FillCatalogue();
    }
    return RUN_ALL_TESTS();
}

}  // namespace rendering_test
