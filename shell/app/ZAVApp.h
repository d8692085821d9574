// The application object: idle work every 50 ms and the keyboard commands.
#pragma once

#include <glib.h>

#include "platform/WEXApp.h"
#include "platform/WEXFileSpec.h"

class ZAVApp : public WEXApp {
public:
    ~ZAVApp() override;
    short KeyStroke(short key, short modifiers) override;
    void Idle() override;
    // The window and the table's views asked for, before SDL has started;
    // Init asks first if this has not been called.
    void AskForTheTable();
    void Init() override;
    void DialogIdle() override;               // music goes on under a dialog
    void DialogFocus(bool focused) override;  // music resumes or pauses with the dialog
    virtual void DoKeyUp(short key);

    WEXFileSpec fAppFolder;  // the start-up directory, with a trailing "/"

private:
    bool fTableAskedFor = false;
};

extern ZAVApp gApp;

gboolean GtkIdle(gpointer);
void TryUndo();
void TryFlipDeck();
void CheckSystemVersion();  // an empty hook
void MakeViewsOfMovingCards();
