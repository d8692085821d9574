// The menu bar base: command numbers mapped to menu item widgets. The
// subclass builds the menus and fills the item tree.
#pragma once

#include <cstddef>

typedef struct _GtkWidget GtkWidget;
typedef struct _GTree GTree;

// What the item tree holds for a command; the subclass may extend it.
struct WEXMenuItem {
    GtkWidget *widget;
};

class WEXMenu {
public:
    WEXMenu();
    virtual ~WEXMenu();
    virtual void Init(short);
    virtual void DoCmd(long command);

    void SetFlags(long command, unsigned short flags);  // bit 0 set: greyed out
    void CheckRange(long first, long last, long command);
    // Copies the label into buffer, cut to size - 1 bytes at a character boundary.
    void GetText(long command, char *buffer, size_t size);
    void Delete(long command);

    // The tree does not own the records.
    void AddItem(long command, WEXMenuItem *item);
    WEXMenuItem *FindItem(long command) const;

    GTree *items;
};

extern WEXMenu *gWEXMenu;
