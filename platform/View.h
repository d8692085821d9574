// Drawing surfaces: a view draws into a toolkit drawable with one graphics
// context, a foreground colour and a clip mask with a two-level stack; an
// offscreen view draws into an image; the window is the top-level window.
#pragma once

#include <gtk/gtk.h>

#include "platform/WEXApp.h"
#include "platform/WEXGeometry.h"
#include "platform/WEXImage.h"
#include "platform/WEXPattern.h"
#include "platform/WEXRegion.h"

// How Draw(WEXImage *, ...) copies: 3 copies at source size, the others
// scale the source to the destination when the sizes differ.
typedef short ImageDrawMode;

class WEXView : public WEXFocus {
public:
    WEXView();
    ~WEXView() override;
    WEXView(const WEXView &) = delete;
    WEXView &operator=(const WEXView &) = delete;

    void Click(WEXPoint where, unsigned long time, short modifiers) override;
    virtual void Draw(WEXLine *l);
    virtual void Draw(WEXImage *img, short mode, WEXRect *src, WEXRect *dst);
    virtual void Draw(GdkDrawable *d, short mode, WEXRect *src, WEXRect *dst);
    virtual void Draw(WEXView *, short, WEXRect *, WEXRect *);
    virtual void Draw(char *text, short, short, short);
    virtual void Draw(WEXPicture *p, WEXRect *dst);
    virtual void Show();
    virtual void Hide();
    virtual void Draw();
    virtual void DoDraw();
    virtual void Move(short h, short v);
    virtual void Size(short w, short h);

    void Attach(WEXView *parent);
    void Reset() {}
    void InitViewPort() {}

    void SetUpBrushes(WEXColor *c);
    void SetForeColor(WEXColor *c);
    void SetBackColor(WEXColor *c);
    void SetPattern(WEXPattern *p);
    short GetTextWidth(char *text);
    void SetForeColor(long);
    void SetBackColor(long);
    void SetPenSize(short);
    void SetPenMode(short) {}
    void SetBlend(unsigned short) {}
    void SetFont(char *) {}
    void SetFontSize(short) {}
    void SetFontStyle(unsigned short) {}

    WEXRegion *GetMask() { return mask; }
    void PushMask(WEXRegion *r);
    void PopMask();
    void SetMask(WEXRect *r);
    void SetMask(WEXRegion *r);

    void Paint(WEXRect *r);
    void Paint(WEXPolygon *p);
    void Paint(WEXRegion *g);
    void Frame(WEXRound *r);
    void Frame(WEXRect *r);

    GdkGC *gc;
    GdkDrawable *drawable;
    GdkColor foreColor;  // pixel -1: never set
    GdkColor white;
    GdkColor brushColor;
    GdkColor gray;
    WEXRegion *mask;  // the view owns the one it made; pushed ones belong to the caller
    WEXRegion *maskStack[2];
    int maskDepth;
    WEXView *parent;
    WEXView *firstChild;
    WEXView *nextSibling;
    WEXRect bounds;
    unsigned char visible;

protected:
    void ApplyClip();           // the current clip state to the context
    void EnsureForeColor();     // black when never set
    unsigned char clipSet = 0;  // a mask is installed as the context's clip
};

class WEXOffView : public WEXView {
public:
    WEXOffView();
    ~WEXOffView() override;

    void SetImage(WEXImage *img);
    void Init(short) {}
    void Set1Pixel(short h, short v, WEXColor *c);
    void Set1Pixel(short, short, long) {}
    void Get1Pixel(short, short, WEXColor *) {}
    long Get1Pixel(short, short) { return 0; }

    WEXImage *image;

private:
    void Release();
};

class WEXWindow : public WEXView {
public:
    WEXWindow();
    ~WEXWindow() override;

    using WEXView::Draw;
    void Show() override;
    void Hide() override;
    void Draw() override;
    void Move(short h, short v) override;
    void Size(short w, short h) override;
    virtual bool CanClose();
    virtual void Close();
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void WindowMoved(long, long) {}
    virtual void MouseMoved(WEXPoint, unsigned long, short) {}
    virtual void MouseUp(WEXPoint, unsigned long, short) {}

    void Init(unsigned long style);
    void SetTitle(const char *title);
    void Invalidate(WEXRect *r);
    void Invalidate(WEXRegion *g);
    void GetMouseLoc(WEXPoint *p);
    void GetPosition(WEXPoint *p);
    void Update();
    void MouseDown(WEXPoint where, unsigned long time, short modifiers);
    void GoToFront() {}
    void GoToBack() {}
    void GoBehind(WEXWindow *) {}

    GtkWidget *window;  // the top-level window
    GtkWidget *box;
    GtkWidget *eventBox;
    GtkWidget *drawingArea;
};

extern WEXWindow *gWEXWindow;
extern short gWEXMouseX;
extern short gWEXMouseY;
