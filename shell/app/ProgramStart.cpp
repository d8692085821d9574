#include "shell/app/ProgramStart.h"

#include <SDL.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "platform/MixerLibrary.h"
#include "platform/StartupMarks.h"
#include "platform/WEXFailure.h"
#include "platform/WEXFileSpec.h"
#include "platform/WEXResources.h"
#include "platform/WEXSound.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/app/QuitSignals.h"
#include "shell/app/StartupId.h"
#include "shell/app/ZAVApp.h"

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

int StartTheProgram(int *argc, char ***argv) {
    InstallFatalLogHandler();
    // GTK's own options leave argv first; the display is opened only once the
    // command line is known to be good, so -h and -v work without one.
    gtk_parse_args(argc, argv);

    vantu_setgamename("ZAV");
    vantu_registeroption("deleteprefs", 'd', "Delete the preferences file upon startup");
    vantu_initialize(*argc, *argv, nullptr);

    // Every change of the environment is made here, before the first thread
    // starts (the signal watch, the font map and the mixer's loader each
    // start one): a thread reading the environment while it changes may crash.
    UseBuiltInSynthesiser(vantu_getdatapath());
    TakeStartupId();

    InstallQuitSignals();
    // The font map reads the font configuration on a thread of its own, and
    // the menu bar's first layout waits for it: started here, it runs while
    // the display is opened and the table is made.
    pango_cairo_font_map_get_default();
    // SDL and the mixer load on their own thread while the display opens.
    StartLoadingMixer();

    MakeUserFolder("Backgrounds", "Could not create Backgrounds directory");
    MakeUserFolder("Music", "Could not create Music directory");
    MarkStartup("toolkit");

    gchar *resources = g_strdup_printf("%s/ZAV.txt", vantu_getdatapath());
    if (!resources)
        g_error("Not enough memory to run ZAV.");
    InitializeDB(resources);
    g_free(resources);
    MarkStartup("resources");

    if (!gtk_init_check(argc, argv)) {
        fprintf(stderr, "%s: cannot open the display\n", (*argv)[0]);
        CloseDB();
        return 1;
    }
    MarkStartup("display");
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
    return 0;
}
