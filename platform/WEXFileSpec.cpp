#include "platform/WEXFileSpec.h"

#include "platform/CommonDialogs.h"
#include "platform/View.h"
#include "platform/vantu/vantu_paths.h"

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Built before every other static object: the application object's constructor
// (in another source) already writes into it.
WEXFileSpec gAppsFolder __attribute__((init_priority(200)));

namespace {

constexpr size_t kMaxPath = 255;

// The same home as the utility library, so both name the same per-user folder.
std::string HomeDirectory() {
    const char *home = vantu_gethomedir();
    return home ? home : ".";
}

// The folder of the last file chosen in a dialog; none yet: the home folder.
std::string sLastFolder;

std::string StartFolder() { return sLastFolder.empty() ? HomeDirectory() + "/" : sLastFolder; }

bool RunFileSelection(WEXFileSpec *spec, const char *title, const std::string &initial) {
    GtkWidget *dialog = gtk_file_selection_new(title);
    GtkFileSelection *selection = GTK_FILE_SELECTION(dialog);
    // Choosing a file is all it is for: no deleting or renaming from here.
    gtk_file_selection_hide_fileop_buttons(selection);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    if (gWEXWindow && gWEXWindow->window) {
        gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(gWEXWindow->window));
    }
    gtk_file_selection_set_filename(selection, initial.c_str());

    int ok = 0;
    g_signal_connect(selection->ok_button, "clicked", G_CALLBACK(commonOkPressed), &ok);
    g_signal_connect(selection->cancel_button, "clicked", G_CALLBACK(commonCancelPressed), nullptr);
    // Closing through the window manager counts as Cancel.
    g_signal_connect(dialog, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    // Music that follows the focus plays on while the dialog has it.
    g_signal_connect(dialog, "focus_in_event", G_CALLBACK(FocusInEvent), nullptr);
    g_signal_connect(dialog, "focus_out_event", G_CALLBACK(FocusOutEvent), nullptr);

    gtk_widget_show(dialog);
    gtk_grab_add(dialog);
    gtk_main();
    gtk_grab_remove(dialog);

    bool accepted = false;
    if (ok) {
        const gchar *chosen = gtk_file_selection_get_filename(selection);
        if (strlen(chosen) > kMaxPath) {
            // Cutting the name would pick another file: refuse it.
            gdk_beep();
        } else {
            strcpy(spec->path, chosen);
            accepted = true;
            if (const char *slash = strrchr(chosen, '/'))
                sLastFolder.assign(chosen, slash + 1);
        }
    }
    gtk_widget_destroy(dialog);
    gtk_main_iteration_do(FALSE);
    return accepted;
}

}  // namespace

WEXFileSpec::WEXFileSpec() : unused(0) {
    std::string home = HomeDirectory();
    std::string vantu = home + "/.vantu/";
    struct stat info;
    if (stat(vantu.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        // Every file specification tries: one warning is enough.
        static bool warned = false;
        if (mkdir(vantu.c_str(), 0700) != 0 && !warned) {
            warned = true;
            g_warning("Could not create .vantu directory");
        }
    }
    SetFileName((vantu + "ZAV/").c_str());
}

int WEXFileSpec::SetFileName(const char *name) {
    snprintf(path, sizeof path, "%s", name);
    return 0;
}

int WEXFileSpec::SetDirectory() {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? 0 : 1;
}

int WEXFileSpec::WEXGetCurrentDirectory() {
    size_t size = 256;
    for (;;) {
        char *buffer = static_cast<char *>(malloc(size));
        if (!buffer)
            return 1;
        if (getcwd(buffer, size)) {
            SetFileName(buffer);
            free(buffer);
            break;
        }
        free(buffer);
        if (errno != ERANGE)
            return 1;
        size *= 2;
    }
    if (strlen(path) < kMaxPath)
        strcat(path, "/");
    return 0;
}

int WEXFileSpec::Delete() {
    struct stat info;
    if (lstat(path, &info) != 0)
        return 1;
    if (S_ISDIR(info.st_mode))
        return rmdir(path) == 0 ? 0 : 1;
    if (S_ISREG(info.st_mode))
        return unlink(path) == 0 ? 0 : 1;
    return 1;
}

bool WEXFileSpec::PutDialog(const char *title) {
    const char *slash = strrchr(path, '/');
    return RunFileSelection(this, title, StartFolder() + (slash ? slash + 1 : path));
}

bool WEXFileSpec::GetDialog() { return RunFileSelection(this, "Open file...", StartFolder()); }
