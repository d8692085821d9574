#include <climits>
#include <cstdio>

#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "platform/XpmReader.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/OffscreenViews.h"
#include "rendering/ZAVServices.h"

BackgroundOffView::~BackgroundOffView() {}

void BackgroundOffView::DoDraw() {
    fDrawn = true;
    gBGError = 0;
    short *type = gServices().PlayerBackgroundType();
    char *name = gServices().PlayerBackgroundName();
    WEXRect r = bounds;
    // A picture that cannot be read counts as a background that cannot be opened.
    bool drawn = gBGManager.OpenNamedBackground(*type, name) == 0 && TryDrawBackground(&r);
    if (!drawn && gBGManager.GetDefaultPattern(type, name) == 0)
        drawn = gBGManager.OpenNamedBackground(*type, name) == 0 && TryDrawBackground(&r);
    if (!drawn) {
        gBGError = 15;
        VDebugStr("Couldn't read in background - %s", name);
        // Not even the first pattern: a plain table rather than whatever was there.
        WEXColor plain;
        plain.Set(0, 24000, 8000);
        SetForeColor(&plain);
        Paint(&r);
        return;
    }
    gBGManager.CloseBackground();
}

void BackgroundOffView::DrawBackground(WEXRect *r) { TryDrawBackground(r); }

bool BackgroundOffView::TryDrawBackground(WEXRect *r) {
    BGInfo *entry = gBGManager.CurrentEntry();
    if (!entry)
        return false;
    if (gBGManager.fCurType == kGradientBackground) {
        const std::string spec = gBGManager.GradientSpec(*entry);
        char word[256];
        unsigned short c[6];
        if (sscanf(spec.c_str(), "%255s %hx %hx %hx %hx %hx %hx", word, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) !=
            7) {
            VDebugStr("Bad gradient %d", entry->resID);
            return true;
        }
        WEXColor top, bottom;
        top.Set(c[0], c[1], c[2]);
        bottom.Set(c[3], c[4], c[5]);
        DoGradient(&top, &bottom, r);
        return true;
    }
    const char *file = nullptr;
    char resourcePath[PATH_MAX];
    if (entry->pathIndex == -1 && GetPicturePath(entry->resID, resourcePath, sizeof resourcePath))
        file = resourcePath;
    else if (entry->pathIndex >= 0 && entry->pathIndex < 200)
        file = gBGManager.fPaths[entry->pathIndex];
    // A wide picture goes straight in at the table's size, as DrawPicture
    // would stretch it, without the server holding the picture and a scratch copy.
    if (file && ReadWideXpmInto(drawable, gc, r->left, r->top, r->Width(), r->Height(), file))
        return true;
    WEXPicture picture;
    if (entry->pathIndex == -1)
        picture.Load(entry->resID);
    else if (file)
        picture.LoadFromFile(file);
    return DrawPicture(&picture, r);
}

// Square or upright pictures are tiles; wide ones cover the table.
bool BackgroundOffView::DrawPicture(WEXPicture *picture, WEXRect *r) {
    const short width = static_cast<short>(picture->bounds.Width());
    const short height = static_cast<short>(picture->bounds.Height());
    if (!picture->pixmap || width <= 0 || height <= 0) {
        // Nothing to tile: a tile that never advances would never finish.
        VDebugStr("Couldn't load background picture");
        return false;
    }
    if (width > height) {
        Draw(picture, r);
        return true;
    }
    WEXRect tile(0, 0, width, height);
    while (tile.top < bounds.bottom) {
        Draw(picture, &tile);
        tile.Offset(width, 0);
        NextCursor();
        if (tile.left >= bounds.right)
            tile.Set(0, static_cast<short>(tile.top + height), width, static_cast<short>(tile.top + 2 * height));
    }
    return true;
}

void BackgroundOffView::DoGradient(WEXColor *top, WEXColor *bottom, WEXRect *r) {
    WEXPoint size;
    size.Set(1, static_cast<short>(r->Height()));
    short status = CreateGradOffView(size, top, bottom);
    if (status != 0) {
        VDebugStr("Couldn't allocate Gradient Offview. Error = %d", status);
        // The failure must not shrink the next allocation's window size.
        ClearErrorCode();
        return;
    }
    gGradOffView->Show();
    WEXRect column(0, 0, 1, static_cast<short>(r->Height()));
    Draw(&gGradOffView->fImage, 2, &column, r);
    DisposeGradOffView();
}
