/*
 * View tree drawn through GDK: each WEXView draws with its own graphics context gc onto drawable,
 * using colours allocated from the shared colormap. Its clip comes from a mask stack two deep or
 * from its own mask. WEXOffView borrows a pixmap and a context from an image and holds a reference
 * on each. WEXWindow owns a toplevel GTK window and makes itself gWEXWindow. Show and Draw walk
 * the children through firstChild and nextSibling and draw only the visible ones.
 */
#include "platform/View.h"

#include <cstdio>
#include <vector>

#include "platform/WEXDebug.h"
#include "platform/WEXPrivates.h"

// The window that last ran Init; its destructor clears this only while it still points at that
// window.
WEXWindow *gWEXWindow = nullptr;
short gWEXMouseX = 0;
short gWEXMouseY = 0;

namespace {

// An all-ones pixel marks foreColor as never allocated; EnsureForeColor checks for it and
// allocates black on first use.
const guint32 kUnsetPixel = static_cast<guint32>(-1);

// Keeps the context's foreground, background and function across a primitive.
class SavedPen {
public:
    // The whole context state is read once, but the destructor restores only the foreground, the
    // background and the function, so fill, tile and clip changes made in between stay.
    explicit SavedPen(GdkGC *gc) : gc_(gc) { gdk_gc_get_values(gc, &values_); }
    ~SavedPen() {
        gdk_gc_set_foreground(gc_, &values_.foreground);
        gdk_gc_set_background(gc_, &values_.background);
        gdk_gc_set_function(gc_, values_.function);
    }
    SavedPen(const SavedPen &) = delete;
    SavedPen &operator=(const SavedPen &) = delete;

private:
    GdkGC *gc_;
    GdkGCValues values_;
};

void AllocColor(GdkColor *color, unsigned short r, unsigned short g, unsigned short b) {
    color->pixel = 0;
    color->red = r;
    color->green = g;
    color->blue = b;
    // best_match TRUE lets GDK take the nearest available colour when an exact one cannot be
    // allocated; writeable FALSE asks for a shared colour.
    gdk_colormap_alloc_color(WEXColormap(), color, FALSE, TRUE);
}

// A picture drawn on the window is waited for, so that flights show each
// step in time; between pixmaps nothing is waited for: the server keeps the
// order of the requests, and waiting on each would cost a round trip.
void WaitIfOnScreen(GdkDrawable *d) {
    if (!GDK_IS_PIXMAP(d))
        gdk_flush();
}

}  // namespace

WEXView::WEXView()
    : gc(nullptr),
      drawable(nullptr),
      mask(new WEXRegion),
      maskStack{nullptr, nullptr},
      maskDepth(0),
      parent(nullptr),
      firstChild(nullptr),
      nextSibling(nullptr),
      visible(0) {
    // foreColor starts unset so the first Paint or Frame(WEXRound) allocates it; white and gray
    // hold 16-bit channel values but pixel 0 until SetUpBrushes allocates them.
    foreColor = {kUnsetPixel, 0, 0, 0};
    white = {0, 65535, 65535, 65535};
    brushColor = {0, 0, 0, 0};
    gray = {0, 32767, 32767, 32767};
}

WEXView::~WEXView() {
    // The context may already be gone with its owner: only the stack unwinds.
    while (maskDepth > 0)
        mask = maskStack[--maskDepth];
    // Pushed regions belong to their callers; after the unwinding, mask is the view's own region
    // again, and only that one is deleted.
    delete mask;
}

void WEXView::Click(WEXPoint, unsigned long, short) {}

void WEXView::Attach(WEXView *p) {
    // A view is linked under one parent only; a second Attach is reported and ignored. New
    // children go to the front, so DoDraw visits them newest first.
    if (parent) {
        VDebugStr("View already has parent.");
        return;
    }
    parent = p;
    nextSibling = p->firstChild;
    p->firstChild = this;
}

// Drawing happens only on the change from hidden to visible; Hide only clears the flag and erases
// nothing.
void WEXView::Show() {
    if (!visible) {
        visible = 1;
        Draw();
    }
}

void WEXView::Hide() { visible = 0; }

void WEXView::Draw() { DoDraw(); }

// The base view paints nothing itself and only recurses, so a hidden child hides its whole
// subtree.
void WEXView::DoDraw() {
    for (WEXView *child = firstChild; child; child = child->nextSibling) {
        if (child->visible)
            child->DoDraw();
    }
}

void WEXView::Move(short h, short v) { bounds.Move(h, v); }

void WEXView::Size(short w, short h) { bounds.Size(w, h); }

// SetForeColor also comes here, so each colour change allocates gray, white and the brush colour,
// and then makes the brush colour the foreground.
void WEXView::SetUpBrushes(WEXColor *c) {
    AllocColor(&gray, 32767, 32767, 32767);
    gdk_color_white(WEXColormap(), &white);
    AllocColor(&brushColor, c->red, c->green, c->blue);
    foreColor = brushColor;
}

void WEXView::SetForeColor(WEXColor *c) { SetUpBrushes(c); }

void WEXView::SetBackColor(WEXColor *c) {
    GdkColor color;
    AllocColor(&color, c->red, c->green, c->blue);
    if (gc)
        gdk_gc_set_background(gc, &color);
}

void WEXView::SetPattern(WEXPattern *p) {
    if (!gc)
        return;
    // A pattern tiles only when it asks to and also has a tile; otherwise its colour becomes the
    // background and the fill goes solid.
    if (p->tiled && p->tile) {
        gdk_gc_set_tile(gc, p->tile);
        gdk_gc_set_fill(gc, GDK_TILED);
    } else {
        SetBackColor(&p->color);
        gdk_gc_set_fill(gc, GDK_SOLID);
    }
}

short WEXView::GetTextWidth(char *text) {
    if (!text)
        return 0;
    // The width is measured with the screen's default Pango context, in whole pixels; -1 reads the
    // text up to its terminator.
    PangoLayout *layout = pango_layout_new(gdk_pango_context_get());
    pango_layout_set_text(layout, text, -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return static_cast<short>(width);
}

void WEXView::SetForeColor(long) { g_warning("WEXView::SetForeColor by index not implemented"); }
void WEXView::SetBackColor(long) { g_warning("WEXView::SetBackColor by index not yet implemented"); }
void WEXView::SetPenSize(short) { g_warning("WEXView::SetPenSize is not yet implemented"); }

// Recomputes the context's clip from the current mask; it runs after every mask change and after a
// masked image copy, which overwrites the clip.
void WEXView::ApplyClip() {
    if (!gc)
        return;
    // A region without area clips nothing: its bitmap is left over from before.
    if ((maskDepth > 0 || clipSet) && mask && mask->mask && !mask->bounds.rect.IsEmpty()) {
        gdk_gc_set_clip_mask(gc, mask->mask);
        gdk_gc_set_clip_origin(gc, mask->bounds.rect.left, mask->bounds.rect.top);
    } else {
        gdk_gc_set_clip_mask(gc, nullptr);
    }
}

void WEXView::PushMask(WEXRegion *r) {
    // Only two masks are saved. The pushed region is not copied, so it must stay alive while it is
    // pushed.
    if (maskDepth < 2) {
        maskStack[maskDepth++] = mask;
    } else {
        printf("Warning: mask stack overflow!\n");
    }
    mask = r;
    clipSet = 1;
    ApplyClip();
}

void WEXView::PopMask() {
    if (maskDepth > 0)
        mask = maskStack[--maskDepth];
    // Back at the bottom drawing is unclipped, whatever the own mask holds.
    clipSet = maskDepth > 0;
    ApplyClip();
}

void WEXView::SetMask(WEXRect *r) {
    // Copies r into whatever mask points at; while a region is pushed, that is the pushed region,
    // not the view's own.
    mask->Set(r);
    clipSet = 1;
    ApplyClip();
}

void WEXView::SetMask(WEXRegion *r) {
    mask->Set(r);
    clipSet = 1;
    ApplyClip();
}

void WEXView::EnsureForeColor() {
    // A view that never had a colour set gets a black pen here, so the first Paint does not draw
    // with an unallocated pixel.
    if (foreColor.pixel == kUnsetPixel) {
        WEXColor black;
        black.Set(0, 0, 0);
        SetUpBrushes(&black);
    }
}

// The pen of the Paint calls: the colours set on the view, copied as they stand.
static void UseFillPen(GdkGC *gc, GdkColor *fore, GdkColor *brush) {
    gdk_gc_set_foreground(gc, fore);
    gdk_gc_set_background(gc, brush);
    gdk_gc_set_function(gc, GDK_COPY);
}

void WEXView::Paint(WEXRect *r) {
    if (!gc || !drawable)
        return;
    EnsureForeColor();
    SavedPen saved(gc);
    UseFillPen(gc, &foreColor, &brushColor);
    // Only this Paint forces a solid fill; the polygon and region Paints keep whatever fill
    // SetPattern left, and SavedPen does not restore the fill.
    gdk_gc_set_fill(gc, GDK_SOLID);
    gdk_draw_rectangle(drawable, gc, TRUE, r->left, r->top, r->Width(), r->Height());
}

void WEXView::Paint(WEXPolygon *p) {
    if (!gc || !drawable || !p || p->count == 0)
        return;
    EnsureForeColor();
    SavedPen saved(gc);
    UseFillPen(gc, &foreColor, &brushColor);
    std::vector<GdkPoint> points(p->count);
    for (uint32_t i = 0; i < p->count; i++)
        points[i] = {p->points[i].x, p->points[i].y};
    gdk_draw_polygon(drawable, gc, TRUE, points.data(), static_cast<gint>(points.size()));
}

void WEXView::Paint(WEXRegion *g) {
    if (!gc || !drawable)
        return;
    EnsureForeColor();
    SavedPen saved(gc);
    UseFillPen(gc, &foreColor, &brushColor);
    // Only the region's bounding rectangle is filled; its bitmap is not used.
    const WEXRect &r = g->bounds.rect;
    gdk_draw_rectangle(drawable, gc, TRUE, r.left, r.top, r.Width(), r.Height());
}

void WEXView::Frame(WEXRound *r) {
    if (!gc || !drawable)
        return;
    EnsureForeColor();
    SavedPen saved(gc);
    gdk_gc_set_foreground(gc, &foreColor);
    gdk_gc_set_function(gc, GDK_COPY);
    const int left = r->rect.left, top = r->rect.top, right = r->rect.right, bottom = r->rect.bottom;
    // Every corner uses ovalHeight as its diameter d. With d = 10 on a rectangle from 0 to 100,
    // the straight edges run from 5 to 95 and the top-right arc's box starts at x 89, y 0.
    const int d = r->ovalHeight, h = d / 2;
    gdk_draw_line(drawable, gc, left, top + h, left, bottom - h);
    gdk_draw_line(drawable, gc, left + h, top, right - h, top);
    // right and bottom are exclusive, so the right and bottom edges are drawn one pixel inside
    // them.
    gdk_draw_line(drawable, gc, right - 1, top + h, right - 1, bottom - h);
    gdk_draw_line(drawable, gc, left + h, bottom - 1, right - h, bottom - 1);
    // GDK arc angles are in 64ths of a degree, counter-clockwise from three o'clock, so each call
    // draws one quarter circle.
    gdk_draw_arc(drawable, gc, FALSE, right - d - 1, top, d, d, 0 * 64, 90 * 64);
    gdk_draw_arc(drawable, gc, FALSE, left, top, d, d, 90 * 64, 90 * 64);
    gdk_draw_arc(drawable, gc, FALSE, left, bottom - d - 1, d, d, 180 * 64, 90 * 64);
    gdk_draw_arc(drawable, gc, FALSE, right - d - 1, bottom - d - 1, d, d, 270 * 64, 90 * 64);
}

void WEXView::Frame(WEXRect *r) {
    if (!gc || !drawable)
        return;
    // The foreground stays white afterwards: later Paints rely on it.
    gdk_color_white(WEXColormap(), &white);
    foreColor = white;
    gdk_gc_set_foreground(gc, &white);
    gdk_gc_set_function(gc, GDK_COPY);
    gdk_draw_rectangle(drawable, gc, TRUE, r->left, r->top, r->Width(), r->Height());
}

void WEXView::Draw(WEXLine *l) {
    if (!gc || !drawable)
        return;
    // The line is always white, whatever foreColor holds; SavedPen puts the previous foreground
    // back afterwards.
    gdk_color_white(WEXColormap(), &white);
    SavedPen saved(gc);
    gdk_gc_set_foreground(gc, &white);
    gdk_draw_line(drawable, gc, l->start.h, l->start.v, l->end.h, l->end.v);
}

void WEXView::Draw(WEXImage *img, short mode, WEXRect *src, WEXRect *dst) {
    if (!img || !img->pixmap) {
        VDebugStr("Warning: Bad WEXImage passed to WEXView::Draw.");
        return;
    }
    if (!gc || !drawable)
        return;
    const int sw = src->Width(), sh = src->Height();
    // With mode 3, or with equal sizes, the source is copied unscaled at its own size; any other
    // mode with a size change goes through StretchBlit.
    if (mode != 3 && (sw != dst->Width() || sh != dst->Height())) {
        StretchBlit(drawable, gc, img->pixmap, src->top, src->left, sw, sh, dst->top, dst->left, dst->Width(),
                    dst->Height());
        WaitIfOnScreen(drawable);
        return;
    }
    if (img->mask) {
        // Only the image's own pixels; the view's clip does not apply here.
        gdk_gc_set_clip_mask(gc, img->mask);
        gdk_gc_set_clip_origin(gc, dst->left, dst->top);
    }
    gdk_draw_drawable(drawable, gc, img->pixmap, src->left, src->top, dst->left, dst->top, sw, sh);
    // The image's mask replaced the view's clip, so the view's clip is put back after the copy.
    if (img->mask)
        ApplyClip();
    WaitIfOnScreen(drawable);
}

void WEXView::Draw(GdkDrawable *d, short, WEXRect *src, WEXRect *dst) {
    if (!d) {
        VDebugStr("Warning: Bad WEXImage passed to WEXView::Draw.");
        return;
    }
    if (!gc || !drawable)
        return;
    // A raw drawable is copied with the current clip and without waiting for the server.
    gdk_draw_drawable(drawable, gc, d, src->left, src->top, dst->left, dst->top, src->Width(), src->Height());
}

void WEXView::Draw(WEXView *, short, WEXRect *, WEXRect *) {}

void WEXView::Draw(char *, short, short, short) { g_warning("WEXView::Draw( Text ) called."); }

// A picture draws from its own frame in mode 0, so it is stretched whenever dst differs in size.
void WEXView::Draw(WEXPicture *p, WEXRect *dst) { Draw(static_cast<WEXImage *>(p), 0, &p->frame, dst); }

// ---- WEXOffView

WEXOffView::WEXOffView() : image(nullptr) {}

WEXOffView::~WEXOffView() { Release(); }

void WEXOffView::Release() {
    // The view holds one reference on each object, taken in SetImage; nulling both makes a second
    // Release do nothing.
    if (gc)
        g_object_unref(gc);
    if (drawable)
        g_object_unref(drawable);
    gc = nullptr;
    drawable = nullptr;
}

void WEXOffView::SetImage(WEXImage *img) {
    image = img;
    // A missing pixmap is fatal, and it is checked before the old pixmap and context are released.
    if (!img || !img->pixmap)
        WEXFatal("No memory in image");
    Release();
    drawable = static_cast<GdkDrawable *>(g_object_ref(img->pixmap));
    // Images read from a file come without a context: give the view its own.
    gc = img->gc ? static_cast<GdkGC *>(g_object_ref(img->gc)) : gdk_gc_new(img->pixmap);
    bounds = img->bounds;
    ApplyClip();
}

void WEXOffView::Set1Pixel(short h, short v, WEXColor *c) {
    if (!gc || !drawable)
        return;
    GdkColor color;
    // The colour is allocated again on every call; the previous foreground returns when saved goes
    // out of scope.
    AllocColor(&color, c->red, c->green, c->blue);
    SavedPen saved(gc);
    gdk_gc_set_foreground(gc, &color);
    gdk_draw_point(drawable, gc, h, v);
}

// ---- WEXWindow

WEXWindow::WEXWindow() : window(nullptr), box(nullptr), eventBox(nullptr), drawingArea(nullptr) {}

WEXWindow::~WEXWindow() {
    if (gWEXWindow == this)
        gWEXWindow = nullptr;
    if (window)
        gtk_widget_destroy(window);
}

void WEXWindow::Init(unsigned long) {
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The toolkit may destroy the window first (a close): forget it then.
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_widget_destroyed), &window);
    gWEXWindow = this;
    box = nullptr;
    drawingArea = nullptr;
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    // Pixmaps, bitmaps and cursors are made on the realised window.
    gtk_widget_realize(window);
}

void WEXWindow::SetTitle(const char *title) {
    if (window)
        gtk_window_set_title(GTK_WINDOW(window), title);
}

void WEXWindow::Invalidate(WEXRect *r) {
    // Nothing happens until the drawing area is realised and has its GdkWindow.
    if (!window || !drawingArea || !drawingArea->window)
        return;
    GdkRectangle area = {r->left, r->top, r->Width(), r->Height()};
    // Processing the updates right after invalidating runs the expose before Invalidate returns;
    // FALSE leaves child windows out of both calls.
    gdk_window_invalidate_rect(drawingArea->window, &area, FALSE);
    gdk_window_process_updates(drawingArea->window, FALSE);
}

void WEXWindow::Invalidate(WEXRegion *g) { Invalidate(&g->bounds.rect); }

void WEXWindow::GetMouseLoc(WEXPoint *p) { p->Set(gWEXMouseX, gWEXMouseY); }

void WEXWindow::GetPosition(WEXPoint *p) {
    gint x = 0, y = 0;
    if (window)
        gtk_window_get_position(GTK_WINDOW(window), &x, &y);
    p->Set(static_cast<short>(x), static_cast<short>(y));
}

void WEXWindow::Show() {
    if (!window)
        return;
    visible = 1;
    gtk_widget_show(window);
}

void WEXWindow::Hide() {
    if (!window)
        return;
    visible = 0;
    gtk_widget_hide(window);
}

void WEXWindow::Draw() { WEXView::Draw(); }

// Draw and Update both reach DoDraw; Show on the window only shows the widget, without the drawing
// that the base Show does.
void WEXWindow::Update() { DoDraw(); }

void WEXWindow::Move(short h, short v) {
    if (window)
        gtk_window_move(GTK_WINDOW(window), h, v);
}

void WEXWindow::Size(short w, short h) {
    if (drawingArea) {
        // The size request goes to the drawing area; bounds take the new size at once, whether or
        // not the toolkit grants it.
        gtk_widget_set_size_request(drawingArea, w, h);
        gtk_widget_queue_resize(drawingArea);
    }
    WEXView::Size(w, h);
}

bool WEXWindow::CanClose() { return true; }

// Closing only hides the window; the widget stays until the destructor destroys it.
void WEXWindow::Close() { Hide(); }

// Mouse downs go to Click, which the base view ignores.
void WEXWindow::MouseDown(WEXPoint where, unsigned long time, short modifiers) { Click(where, time, modifiers); }
