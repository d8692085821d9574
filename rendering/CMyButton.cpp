/*
 * Draws buttons on the table through the shared drawing commands. A method fills the globals,
 * Issue runs one command on Offscreen 1, and ShowChange copies the changed rectangle to the
 * window. A press starts tracking, moves switch between the normal picture and the highlighted one
 * at fPictureId + 1, and a release inside runs DoCommand. Subclasses place themselves in Move from
 * gWindowWidth.
 */
#include "rendering/CMyButton.h"

#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

CMyButton *gCurrentButtonToTrack = nullptr;
unsigned char gInButton = 0;

namespace {

constexpr short kGiveUpQuestion = 11000;

void Issue(WEXView *target, short mode) {
    // The mode holds only for this one Draw call.
    gDrawingMode = mode;
    if (target)
        target->Draw();
    gDrawingMode = kNoDrawingMode;
}

// What changed in Offscreen 1 at gDestRect, shown on the window at once.
void ShowChange() {
    gSrcRect = gDestRect;
    Issue(gServices().TableWindow(), kCopyFromOffscreen1);
}

}  // namespace

void CMyButton::DoCommand() { VDebugStr("You should override this function and make your own damn Button"); }

void CMyButton::Move() { VDebugStr("CButton::Move should be overridden"); }

void CMyButton::IButton(short pictureId) {
    fPictureId = pictureId;
    fVisible = 0;
    // fVisible is 0, so Place only records the rectangle, and a new button stays hidden until
    // Show.
    Move();
}

void CMyButton::Place(const WEXRect &r) {
    const unsigned char wasVisible = fVisible;
    // At the same left edge the old image is erased first; a moved button is only marked hidden,
    // and Show then draws it in its new place.
    if (r.left == fRect.left)
        Hide();
    else
        fVisible = 0;  // after a size change the whole table is drawn again anyway
    fRect = r;
    if (wasVisible)
        Show();
}

void CMyButton::Show() {
    if (fVisible)
        return;
    fVisible = 1;
    Draw();
}

void CMyButton::Hide() {
    if (!fVisible)
        return;
    fVisible = 0;
    Draw();
}

bool CMyButton::PtInButton(WEXPoint point) const { return fVisible && point.InRect(&fRect); }

void CMyButton::Draw() {
    gDrawView = gOffscreen1;
    if (fVisible) {
        gDestRect = fRect;
        gPictID = fPictureId;
        Issue(gOffscreen1, kDrawImage32);  // leaves the picture's own rectangle in gDestRect
    } else {
        gSrcRect = fRect;
        gDestRect = fRect;
        Issue(gOffscreen1, kErase);
    }
    ShowChange();
    // Adopts the rectangle the command left, so later erasing and hit tests use the picture's own
    // size.
    fRect = gDestRect;
}

void CMyButton::Hilite() {
    gDrawView = gOffscreen1;
    if (fVisible) {
        gDestRect = fRect;
        gPictID = static_cast<short>(fPictureId + 1);
        Issue(gOffscreen1, kDrawImage32);
    }
    ShowChange();
}

bool CMyButton::TrackButtonPress() {
    gCurrentButtonToTrack = this;
    gMouseTrackingMode = kTrackButton;
    // A press on a hidden button tracks without highlighting, and no later move can highlight it,
    // since PtInButton fails while the button is hidden.
    gInButton = fVisible ? 1 : 0;
    if (gInButton)
        Hilite();
    return true;
}

void CMyButton::DoMouseMoved(WEXPoint point) {
    const bool inside = PtInButton(point);
    if (inside && gInButton != 1) {
        gInButton = 1;
        Hilite();
    } else if (!inside && gInButton == 1) {
        gInButton = 0;
        Draw();
    }
}

void CMyButton::DoMouseUp() {
    // Cleared first: the command may start a deal that tracks anew.
    gCurrentButtonToTrack = nullptr;
    gMouseTrackingMode = kTrackNothing;
    if (gInButton == 1) {
        gInButton = 0;
        // The normal picture is restored before the command runs.
        Draw();
        DoCommand();
    }
}

void CGiveUpButton::DoCommand() { gServices().NewGame(kGiveUpQuestion); }

void CGiveUpButton::Move() {
    // 40 by 25 pixels, 20 pixels in from the right edge; the help button sits above it, from 5 to
    // 25.
    Place(WEXRect(static_cast<short>(gWindowWidth - 60), 30, static_cast<short>(gWindowWidth - 20), 55));
}

// The help screen is not built yet: the button is shown and does nothing.
void CHelpButton::DoCommand() {}

void CHelpButton::Move() {
    Place(WEXRect(static_cast<short>(gWindowWidth - 60), 5, static_cast<short>(gWindowWidth - 20), 25));
}
