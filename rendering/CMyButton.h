// The picture buttons drawn on the table: new game, give up and help.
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

    WEXRect fRect;
    short fPictureId = 0;
    unsigned char fVisible = 0;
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

extern CMyButton *gCurrentButtonToTrack;
extern unsigned char gInButton;
