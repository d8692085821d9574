// The background catalogue: every pattern, gradient and picture the table
// can be drawn on, and the one made current for drawing.
#pragma once

enum BackgroundType : short {
    kPatternBackground = 1,
    kGradientBackground = 2,
    kPictureBackground = 3,
    kRandomBackground = 4
};

struct BGInfo {
    short pathIndex;  // into the path list; -1: load picture resource resID
    short resID;      // built-in picture id, or 10001 + n for gradient n
    char name[256];
    short kind;       // 2 gradient, 3 file
};

class CBackgroundManager {
public:
    static const short kListOffset[4];  // list start by type, index 0 unused

    short OpenNamedBackground(short type, char *name);
    void CloseBackground() {}
    void GetDefaultPattern(short *type, char *name);
    // The entry of the current type and index, or null.
    BGInfo *CurrentEntry();

    short fPathCount = 0;
    short fPictureCount = 0;
    short fPatternCount = 0;
    short fGradientCount = 0;
    char *fPaths[200] = {};
    short fCurIndex = -1;
    short fCurType = kPatternBackground;
    BGInfo *fLists[1200] = {};  // pictures at 0, patterns at 400, gradients at 800
};

extern CBackgroundManager gBGManager;
