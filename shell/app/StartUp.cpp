#include "shell/app/StartUp.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "platform/PicturePixbuf.h"
#include "platform/PicturesAhead.h"
#include "platform/RegularFile.h"
#include "platform/StartupMarks.h"
#include "platform/WEXCursor.h"
#include "platform/WEXDebug.h"
#include "platform/WEXFileSpec.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"
#include "shell/music/CDDrives.h"
#include "shell/questions/TextIds.h"
#include "shell/app/StartupId.h"
#include "shell/flow/GameFlow.h"
#include "shell/music/Music.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/app/ZAVApp.h"
#include "shell/table/ZAVMenu.h"
#include "shell/sound/ZAVSound.h"
#include "shell/table/ZAVWindow.h"

GtkWidget *splashwin = nullptr;
int gInitTime = 0;

namespace {

bool IsFolder(const char *path) {
    WEXFileSpec spec;
    spec.SetFileName(path);
    return spec.SetDirectory() == 0;
}

// Looks for ZAV.txt on each drive's mounted disc; the first found becomes the CD path.
void SearchDrives() {
    for (int drive = 0; drive < CDNumDrives(); drive++) {
        char mount[1024];
        if (!CDMountPoint(drive, mount, sizeof mount))
            continue;
        gchar *file = g_strdup_printf("%s/ZAV.txt", mount);
        // Opened as the data folder's own would be: a FIFO never holds the start.
        const bool found = IsRegularFile(file, kResourceFileLimit);
        g_free(file);
        if (found) {
            vantu_setcdrompath(mount);
            return;
        }
    }
}

// 1 from the splash's showing until its picture has been exposed once.
int sSplashWaiting = 0;

gboolean SplashExposed(GtkWidget *, GdkEventExpose *, gpointer) {
    sSplashWaiting = 0;
    return FALSE;
}

// Handles what has arrived, without waiting: the splash draws itself while
// start-up goes on.
void DrawSplashMeanwhile() {
    while (splashwin && sSplashWaiting && gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

// Before the splash goes it has been seen: waits for its first expose.
// Without a window manager the expose may never come: about 2 s at most.
void WaitForSplash() {
    gint64 until = g_get_monotonic_time() + 2000000;
    while (sSplashWaiting && g_get_monotonic_time() < until) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(2000);
    }
}

// The splash, the icon and the card faces are decoded on a thread of their
// own while the offscreens are made.
void DecodeStartPicturesAhead() {
    DecodePictureAhead(32100);
    DecodePictureAhead(700);
    DecodeFacesAhead();
}

void ShowSplash() {
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    LoadPixmap(gTheWindow->window, 32100, &pixmap, &mask);
    if (!pixmap) {
        g_print("Failed to load splash screen.\n");
        return;
    }
    gInitTime = 1;
    splashwin = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_type_hint(GTK_WINDOW(splashwin), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
    gtk_window_set_position(GTK_WINDOW(splashwin), GTK_WIN_POS_CENTER);
    GtkWidget *picture = gtk_image_new_from_pixmap(pixmap, mask);
    g_object_unref(pixmap);
    if (mask)
        g_object_unref(mask);
    gtk_container_add(GTK_CONTAINER(splashwin), picture);
    sSplashWaiting = 1;
    g_signal_connect(picture, "expose_event", G_CALLBACK(SplashExposed), nullptr);
    gtk_widget_show_all(splashwin);
    gdk_flush();
}

void SetIcon() {
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    LoadPixmap(gTheWindow->window, 700, &pixmap, &mask);
    if (pixmap && mask) {
        gdk_window_set_icon(gTheWindow->window->window, nullptr, pixmap, mask);
        // Decoded here: reading the pixmap back would wait for the server.
        GdkPixbuf *pixbuf = LoadPixbuf(700);
        if (!pixbuf)
            pixbuf = gdk_pixbuf_get_from_drawable(nullptr, pixmap, gdk_colormap_get_system(), 0, 0, 0, 0, -1, -1);
        if (pixbuf) {
            gtk_window_set_icon(GTK_WINDOW(gTheWindow->window), pixbuf);
            g_object_unref(pixbuf);
        }
    } else {
        g_print("Failed to load icon.\n");
    }
    if (pixmap)
        g_object_unref(pixmap);
    if (mask)
        g_object_unref(mask);
}

// Offscreen 1 black over the whole table, then on the window.
void PaintTableBlack() {
    if (!gOffscreen1)
        return;
    gOffscreen1->SetForeColor(&gMyBlackColor);
    WEXRect whole(0, 0, gWindowWidth, gWindowHeight);
    gSrcRect = whole;
    gDestRect = whole;
    gDrawingMode = kPaintRect;
    gOffscreen1->Draw();
    CopyWholeTableToWindow();
}

// The first idle tick shows the playable cards in their hilite look, made
// then from its picture decoded ahead: the tick runs at once rather than at
// its timer's next turn.
gboolean ShowPlayableCards(gpointer) {
    GtkIdle(nullptr);
    FinishDecodingAhead();
    return FALSE;
}

}  // namespace

bool IsInstalledDataIncomplete() {
    gchar *sounds = g_strdup_printf("%s/sounds/", vantu_getdatapath());
    gchar *pixmaps = g_strdup_printf("%s/pixmaps/", vantu_getdatapath());
    bool missing = !IsFolder(sounds) || !IsFolder(pixmaps);
    g_free(sounds);
    g_free(pixmaps);
    return missing;
}

void LocateGameData() {
    bool missing = IsInstalledDataIncomplete();
    bool noCD = vantu_getconfig_bool("nocdrom") != 0;
    if (noCD && missing && !AskStrings(0, text_id::kGameDataTitle, text_id::kLookForTheDisc))
        exit(0);
    if (!(noCD && !missing)) {
        SearchDrives();
        while (missing && !vantu_hascdrompath()) {
            if (!AskStrings(0, text_id::kGameDataTitle, text_id::kInsertTheDisc))
                break;
            SearchDrives();
        }
    }
    if (missing && !vantu_hascdrompath())
        exit(0);
}

void AskForTheTable() {
    FreshenUpTheOlRandomSeed();
    gDepth = 8;
    SetUpColors();
    gScoreRect.Set(0, 0, 0, 0);
    gGame = nullptr;
    gPlayer = nullptr;

    GetPreferences();
    gCardCurve = 8;
    FixWindowSize();
    if (gPrefsData)
        gtk_window_move(GTK_WINDOW(gTheWindow->window), gPrefsData->fWindowPos.h, gPrefsData->fWindowPos.v);
    gTheWindow->AttachDrawingArea();
    char *title = nullptr;
    if (GetStringResource(text_id::kProgramName, &title))
        gTheWindow->SetTitle(title);
    WEXRegion::SetWindow(gTheWindow->window);

    WEXRect whole(0, 0, gWindowWidth, gWindowHeight);
    gNewMask.Set(&whole);
    // Only asked for: the server makes them while the rest starts. The views
    // of moving cards come once the first table is still.
    StartAllocatingEverything(true);
}

void InitStuff() {
    gZAVMenu.Init(666);
    LocateGameData();
    HoldMusic(true);  // until the first table is complete
    InitBackgroundCatalogue();
    ZAVInitSound();
    DecodeStartPicturesAhead();
    FinishAllocatingEverything();

    ShowSplash();
    SetIcon();
    PaintTableBlack();
    DrawSplashMeanwhile();
    LoadAllCursors();
    InitMusic();
    DrawSplashMeanwhile();
    SetUpPlayers();

    if (gSDLMixerEnabled && gPlayer) {
        if (gPlayer->fNumSongs < 1)
            FillPlayersSongList();
        // Drawn from the player's own order, which may be shorter than the song list.
        const short songs = gPlayer->fNumPlayOrder;
        gCurrentSong = songs > 0 ? static_cast<short>(GetRandom(static_cast<unsigned short>(songs))) : -1;
    }
    if (splashwin) {
        WaitForSplash();
        gtk_widget_destroy(splashwin);
        splashwin = nullptr;
        gInitTime = 0;
    }
    FixGameMenu();
    gZAVMenu.FixOptionsMenu();
    gZAVMenu.FixPlayerMenu();
    gTheWindow->HideButtons();

    short hilite = gTheCardList.GetHiliteNumber();
    if (hilite)
        gTheCardList.SetHiliteNumber(0);
    SetUpCardMask();
    gRandomBGIsValid = 1;
    MarkStartup("window");
    DrawEverything();
    MarkStartup("pictures");
    PaintTableBlack();
    if (hilite)
        gTheCardList.SetHiliteNumber(hilite);

    gTheWindow->MoveButtons();
    WEXShowWatchCursor();
    GiveStartupIdTo(gTheWindow->window);
    gTheWindow->Show();
    gTheWindow->SetUpButtons();
    // Not even the first pattern could be drawn: the player is told, over a plain table.
    CheckBGError();
}

gboolean FinishInit(gpointer) {
    gGameWon = 0;
    gGameStarted = 0;
    gVelocity.Set(0, 0);
    gHiliteMode = 2;
    MarkStartup("first expose");

    SayHello();
    gTheCardList.ICardList();
    gTheCardList.fHeldKey = ' ';
    if (!gSavedGame.HasGame()) {
        gGameChoice = kKlondikeId;
        FixGameMenu();
        StartAGame(0, 0);
    } else {
        gGameChoice = gSavedGame.fGameID;
        StartAGame(1, 0);
    }
    if (gShowPlayableCards)
        g_idle_add(ShowPlayableCards, nullptr);
    else
        FinishDecodingAhead();
    gTimer.ITimer();
    MarkStartup("first deal");

    ZAVWindow *w = gTheWindow;
    g_signal_connect(w->window, "key_press_event", G_CALLBACK(KeyPress), nullptr);
    g_signal_connect(w->window, "key_release_event", G_CALLBACK(KeyRelease), nullptr);
    g_signal_connect(w->eventBox, "button_press_event", G_CALLBACK(GtkMouseDown), nullptr);
    g_signal_connect(w->eventBox, "button_release_event", G_CALLBACK(GtkMouseUp), nullptr);
    g_signal_connect(w->window, "button_release_event", G_CALLBACK(GtkMouseUp), nullptr);
    if (gZAVMenu.fMenuBar)
        g_signal_connect(gZAVMenu.fMenuBar, "button_release_event", G_CALLBACK(GtkMouseUp), nullptr);
    return FALSE;
}

void CleanupZAV() {
    SavePrefsData();
    TellIfNothingIsSaved(false);
    EndQuickTimeMovie();
    ZAVExitSound();
    ClosePreferences();
    gBGManager.FREE();
}
