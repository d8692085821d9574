// The picture buttons drawn into the table itself: new game, give up and
// help. A press is tracked like a push button: the pressed picture while the
// pointer is inside, the command on a release inside.
#pragma once

#include "platform/WEXGeometry.h"

class CMyButton {
public:
    CMyButton() {}
    virtual ~CMyButton() {}
    virtual void DoCommand();
    virtual void Move();
    virtual void DoMouseMoved(WEXPoint point);
    virtual void DoMouseUp();

    void IButton(short pictureId);
    void Show();
    void Hide();
    bool IsVisibile() const { return fVisible != 0; }
    bool PtInButton(WEXPoint point) const;
    bool TrackButtonPress();
    void Draw();
    void Hilite();

    WEXRect fRect;         // after each drawing while shown: the picture's own rectangle
    short fPictureId = 0;  // the pressed picture is the next id
    unsigned char fVisible = 0;

protected:
    // Moves the button to r; erased where it was only when it stays in its column.
    void Place(const WEXRect &r);
};

class CGiveUpButton : public CMyButton {
public:
    void DoCommand() override;
    void Move() override;
};

class CHelpButton : public CMyButton {
public:
    void DoCommand() override;
    void Move() override;
};

extern CMyButton *gCurrentButtonToTrack;  // the button being pressed, or null
extern unsigned char gInButton;           // 1 while the pointer is inside it
