/*
 * Keeps a GLib balanced tree that maps command numbers to menu item records, and acts on an item's
 * GTK widget by command: greying it out, checking it, or copying its label. The constructor makes
 * the newest menu the global gWEXMenu, and the tree neither copies nor frees the records.
 */
#include "platform/WEXMenu.h"

#include <cstdint>
#include <cstring>

#include <gtk/gtk.h>

#include "platform/WEXDebug.h"

WEXMenu *gWEXMenu = nullptr;

namespace {

// Command numbers are longs carried in the key pointer; compared as longs,
// not by subtraction, which would overflow.
gint CompareCommands(gconstpointer a, gconstpointer b) {
    long x = static_cast<long>(reinterpret_cast<intptr_t>(a));
    long y = static_cast<long>(reinterpret_cast<intptr_t>(b));
    return x < y ? -1 : (x > y ? 1 : 0);
}

gpointer Key(long command) { return reinterpret_cast<gpointer>(static_cast<intptr_t>(command)); }

}  // namespace

WEXMenu::WEXMenu() : items(g_tree_new(CompareCommands)) { gWEXMenu = this; }

WEXMenu::~WEXMenu() {
    // The global is cleared only while it still names this menu, since a menu made later may have
    // taken it.
    g_tree_destroy(items);
    if (gWEXMenu == this)
        gWEXMenu = nullptr;
}

void WEXMenu::Init(short) {}
void WEXMenu::DoCmd(long) {}

// A command already in the tree gets the new record in place of the old one.
void WEXMenu::AddItem(long command, WEXMenuItem *item) { g_tree_insert(items, Key(command), item); }

WEXMenuItem *WEXMenu::FindItem(long command) const {
    return static_cast<WEXMenuItem *>(g_tree_lookup(items, Key(command)));
}

void WEXMenu::SetFlags(long command, unsigned short flags) {
    WEXMenuItem *item = FindItem(command);
    if (!item || !item->widget)
        return;
    gtk_widget_set_sensitive(item->widget, (flags & 1) ? FALSE : TRUE);
}

void WEXMenu::CheckRange(long, long, long command) {
    WEXMenuItem *item = FindItem(command);
    if (!item || !item->widget || !GTK_IS_CHECK_MENU_ITEM(item->widget))
        return;
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item->widget), TRUE);
}

void WEXMenu::GetText(long command, char *buffer, size_t size) {
    if (!buffer || size == 0)
        return;
    buffer[0] = 0;
    WEXMenuItem *item = FindItem(command);
    if (!item || !item->widget || !GTK_IS_MENU_ITEM(item->widget))
        return;
    GtkWidget *child = gtk_bin_get_child(GTK_BIN(item->widget));
    if (!child || !GTK_IS_LABEL(child))
        return;
    const char *text = gtk_label_get_text(GTK_LABEL(child));
    size_t len = strlen(text);
    if (len >= size) {
        // Cut at a UTF-8 character boundary.
        len = size - 1;
        // Backs up over continuation bytes (10xxxxxx). For "Café" (5 bytes) and size 5, len 4
        // lands on the second byte of é, so 3 bytes, "Caf", are copied.
        while (len > 0 && (static_cast<unsigned char>(text[len]) & 0xC0) == 0x80)
            len--;
    }
    memcpy(buffer, text, len);
    buffer[len] = 0;
}

void WEXMenu::Delete(long) { g_warning("WEXMenu::Delete not implemented."); }
