// ZAV: a solitaire collection for X11. main runs the start-up in order: the
// utility library (options, signals, paths, configuration), the synthesiser's
// search path and the loading of SDL and the mixer, the per-user folders, the
// resource database, the display, the table window with its views asked of
// the X server, SDL and the rest of the application object; then the GTK
// main loop with the 50 ms idle tick, and the shutdown.
#include "platform/MixerLibrary.h"
#include "platform/WEXFailure.h"
#include "platform/WEXFileSpec.h"
#include "platform/WEXResources.h"
#include "platform/WEXSound.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/app/QuitSignals.h"
#include "shell/app/StartUp.h"
#include "shell/app/ZAVApp.h"

#include <SDL.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The player's Backgrounds and Music folders; missing ones are made.
void MakeUserFolder(const char *name, const char *warning) {
    gchar *path = g_strdup_printf("%s/%s", vantu_getprefpath(), name);
    if (!path)
        g_error("Failed to allocate pathing memory.");
    WEXFileSpec spec;
    spec.SetFileName(path);
    if (spec.SetDirectory() != 0 && mkdir(path, 0700) != 0)
        g_warning("%s", warning);
    g_free(path);
}

}  // namespace

int main(int argc, char **argv) {
    InstallFatalLogHandler();
    InstallQuitSignals();
    // GTK's own options leave argv first; the display is opened only once the
    // command line is known to be good, so -h and -v work without one.
    gtk_parse_args(&argc, &argv);

    vantu_setgamename("ZAV");
    vantu_registeroption("deleteprefs", 'd', "Delete the preferences file upon startup");
    vantu_initialize(argc, argv, nullptr);

    // The font map reads the font configuration on a thread of its own, and
    // the menu bar's first layout waits for it: started here, it runs while
    // the display is opened and the table is made.
    pango_cairo_font_map_get_default();

    UseBuiltInSynthesiser(vantu_getdatapath());
    // SDL and the mixer load on their own thread while the display opens;
    // the environment the synthesiser reads is set by now.
    StartLoadingMixer();

    MakeUserFolder("Backgrounds", "Could not create Backgrounds directory");
    MakeUserFolder("Music", "Could not create Music directory");

    gchar *resources = g_strdup_printf("%s/ZAV.txt", vantu_getdatapath());
    if (!resources)
        g_error("Not enough memory to run ZAV.");
    InitializeDB(resources);
    g_free(resources);

    if (!gtk_init_check(&argc, &argv)) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        CloseDB();
        return 1;
    }
    // The X server makes the table's views while SDL and the mixer finish
    // loading on their thread.
    gApp.AskForTheTable();
    // Without SDL's library there is no sound and no disc: InitSound says so.
    if (const MixerLibrary *sdl = Mixer()) {
        Uint32 flags = 0;
        if (!vantu_getconfig_bool("nosound"))
            flags |= SDL_INIT_AUDIO;
        if (!vantu_getconfig_bool("nocdrom"))
            flags |= SDL_INIT_CDROM;
        if (sdl->SdlInit(flags) < 0) {
            fprintf(stderr, "Couldn't init SDL: %s\n", sdl->GetError());
            CloseDB();
            return -1;
        }
        atexit(sdl->SdlQuit);
    }
    gApp.Init();
    guint idle = g_timeout_add(50, GtkIdle, nullptr);
    if (!gQuitRequested)
        gtk_main();
    g_source_remove(idle);
    CleanupZAV();
    CloseDB();
    return 0;
}
