// Stand-in until the table buttons are built: they are placed but never shown, so no press reaches them.
#include "rendering/CMyButton.h"

#include "rendering/TableState.h"

// Keeps the press state of the table buttons in two globals and places the buttons without drawing
// them. IButton stores the picture id, leaves the button hidden and calls the virtual Move, so
// each subclass sets fRect from gWindowWidth. Show leaves fVisible at zero, so PtInButton stays
// false. TrackButtonPress records the button and kTrackButton until DoMouseUp clears both.
CMyButton *gCurrentButtonToTrack = nullptr;
unsigned char gInButton = 0;

void CMyButton::DoCommand() {}
void CMyButton::Move() {}
void CMyButton::DoMouseMoved(WEXPoint) {}

void CMyButton::DoMouseUp() {
    gCurrentButtonToTrack = nullptr;
    gMouseTrackingMode = kTrackNothing;
}

void CMyButton::IButton(short pictureId) {
    fPictureId = pictureId;
    fVisible = 0;
    Move();
}

void CMyButton::Show() {}
void CMyButton::Hide() {}

bool CMyButton::PtInButton(WEXPoint point) const { return fVisible && point.InRect(&fRect); }

bool CMyButton::TrackButtonPress() {
    gCurrentButtonToTrack = this;
    gMouseTrackingMode = kTrackButton;
    gInButton = 0;
    return true;
}

void CMyButton::Draw() {}
void CMyButton::Hilite() {}

void CGiveUpButton::DoCommand() {}
void CGiveUpButton::Move() {
    // With gWindowWidth 640 this spans 580 to 620 across and 30 to 55 down, just below the help
    // button's 5 to 25.
    fRect.Set(static_cast<short>(gWindowWidth - 60), 30, static_cast<short>(gWindowWidth - 20), 55);
}

void CHelpButton::DoCommand() {}
void CHelpButton::Move() {
    fRect.Set(static_cast<short>(gWindowWidth - 60), 5, static_cast<short>(gWindowWidth - 20), 25);
}
