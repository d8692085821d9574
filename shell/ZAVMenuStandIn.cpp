// Stand-in until the menus exist: a bar with New Game and Quit only.
#include "shell/ZAVMenu.h"

#include <gtk/gtk.h>

#include "shell/GameFlow.h"
#include "shell/ZAVWindow.h"

ZAVMenu gZAVMenu;

namespace {
enum { kNewGameCommand = 1, kQuitCommand = 2 };

// GTK calls this on "activate" with the command number packed into the user-data pointer by
// GINT_TO_POINTER in AddMenuItem; it is unpacked here and sent to the one global menu.
void Activated(GtkMenuItem *, gpointer command) { gZAVMenu.DoCmd(GPOINTER_TO_INT(command)); }

void AddMenuItem(GtkWidget *menu, const char *label, int command) {
    GtkWidget *item = gtk_menu_item_new_with_label(label);
    g_signal_connect(item, "activate", G_CALLBACK(Activated), GINT_TO_POINTER(command));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}
}  // namespace

void ZAVMenu::Init(short) {
    // Does nothing without the window or its box, and does nothing on a second call once fMenuBar
    // is set, so only one bar is ever packed. The short argument is ignored.
    if (!gTheWindow || !gTheWindow->box || fMenuBar) return;
    fMenuBar = gtk_menu_bar_new();
    GtkWidget *game = gtk_menu_item_new_with_label("Game");
    GtkWidget *menu = gtk_menu_new();
    AddMenuItem(menu, "New Game", kNewGameCommand);
    AddMenuItem(menu, "Quit", kQuitCommand);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(game), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(fMenuBar), game);
    gtk_box_pack_start(GTK_BOX(gTheWindow->box), fMenuBar, FALSE, FALSE, 0);
    gtk_widget_show_all(fMenuBar);
}

void ZAVMenu::DoCmd(long command) {
    // The two checks are independent ifs; any other number does nothing.
    if (command == kNewGameCommand) DoNewGameStuff(gGameChoice, 11000, 0, 0);
    if (command == kQuitCommand) gtk_main_quit();
}

// These bodies are empty, so callers may refresh menus at any time without effect.
void ZAVMenu::FixOptionsMenu() {}
void FixGameMenu() {}
void FixPlayerMenu() {}
void RefreshEditMenu() {}
