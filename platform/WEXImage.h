// Offscreen pictures: a pixmap with its graphics context, an optional
// transparency mask and its bounds; pictures loaded from the XPM files under
// pixmaps/; nearest-neighbour scaling.
#pragma once

#include <cstddef>
#include <vector>

#include <gdk/gdk.h>

#include "platform/WEXGeometry.h"

typedef struct _GtkWidget GtkWidget;

class WEXImage {
public:
    WEXImage();
    virtual ~WEXImage();
    WEXImage(const WEXImage &) = delete;
    WEXImage &operator=(const WEXImage &) = delete;

    void Init(void *, short width, short height, short);
    void AllocateBits();  // failure: gErrorCode set, no pixmap
    void DisposeBits();
    void LoadFromFile(const char *path);
    void Load(short, short id);
    void GetFromScrap(short) {}

    GdkPixmap *pixmap;
    GdkGC *gc;        // NULL for images read from a file
    GdkBitmap *mask;  // the picture file's transparency
    WEXRect bounds;   // always (0, 0, width, height)
    unsigned char owns;
};

class WEXPicture : public WEXImage {
public:
    WEXPicture();
    ~WEXPicture() override;
    void Reset();
    void Load(short id);
    void LoadFromFile(const char *path);
    void GetFromScrap() {}

    WEXRect frame;  // the part drawn by WEXView::Draw(WEXPicture *, ...)
};

// Pixmaps allocated between these two are checked together: AllocateBits
// then asks the X server without waiting for its answer, and
// WEXAllocationsRefused waits once and answers the X error of any refusal
// so far (0 when all were made). The images of a refused batch must not be
// used, only freed, before the batch ends. Batches nest; the outermost counts.
void WEXBeginAllocations();
int WEXAllocationsRefused();
void WEXEndAllocations();

// The path of the picture file of a pixmap resource, in the CD-ROM directory
// when one is set, else the data directory. False for an unknown id.
bool GetPicturePath(short id, char *buffer, size_t size);

void LoadPixmap(GtkWidget *w, int id, GdkPixmap **pixmap, GdkBitmap **mask);
GdkPixmap *LoadPixmap(GtkWidget *w, int id);

// Tests compare the quick ways of reading and scaling pictures, and of
// making the hilited faces on first use, with the general ones: the
// toolkit's XPM reader, scaling through the client, every look at once.
void WEXUseGeneralPictureCode(bool on);
bool WEXGeneralPictureCode();

// The source index that each destination index takes when StretchBlit
// scales srcLength to dstLength.
std::vector<int> SourceSteps(int srcLength, int dstLength);

// Nearest-neighbour scaling, on the server when the depths agree.
// Note the order: top before left.
void StretchBlit(GdkDrawable *dst, GdkGC *gc, GdkDrawable *src, int srcTop, int srcLeft, int srcWidth, int srcHeight,
                 int dstTop, int dstLeft, int dstWidth, int dstHeight);
void SyncPaletteTable();
