// The shared steps of creating an offscreen view of any kind.
#pragma once

#include <new>

#include "platform/WEXDebug.h"
#include "rendering/OffscreenViews.h"

// A new View with its own image set up; 0 with the view in *out, or the
// status of the failing step with *out untouched (the half-made view is freed).
template <class View>
short CreateOffView(View **out, short width, short height, short depth, short viewWidth, short viewHeight,
                    bool black = true) {
    View *view = new (std::nothrow) View;
    if (!view)
        SetErrorCode(-108);
    if (gErrorCode) {
        delete view;
        return -108;
    }
    short status = SetUpOffView(view, &view->fImage, width, height, depth, viewWidth, viewHeight, black);
    if (status) {
        delete view;
        return status;
    }
    *out = view;
    return 0;
}
