// test-labels: x11
#include "platform/WEXFileSpec.h"

#include <vector>

#include "platform/WEXApp.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

enum Action { kOk, kCancel, kCloseWindow, kFocusOutInThenOk };

// What the scripted user does once the dialog is up, and what it saw.
struct Script {
    Script(Action a, std::string t) : action(a), typed(std::move(t)) {}
    Action action;
    std::string typed;  // empty: keep the offered name
    std::string offered;
    std::string title;
    bool fileOperations = true;  // Delete File, Rename File or Create Dir shown
};

gboolean ActOnDialog(gpointer data) {
    Script *script = static_cast<Script *>(data);
    GList *windows = gtk_window_list_toplevels();
    GtkWidget *dialog = nullptr;
    for (GList *item = windows; item; item = item->next) {
        if (GTK_IS_FILE_SELECTION(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
            dialog = GTK_WIDGET(item->data);
        }
    }
    g_list_free(windows);
    if (!dialog)
        return TRUE;  // not shown yet: try again
    GtkFileSelection *selection = GTK_FILE_SELECTION(dialog);
    script->offered = gtk_file_selection_get_filename(selection);
    script->title = gtk_window_get_title(GTK_WINDOW(dialog));
    script->fileOperations = false;
    for (GtkWidget *b : {selection->fileop_del_file, selection->fileop_ren_file, selection->fileop_c_dir})
        if (b && gtk_widget_get_visible(b))
            script->fileOperations = true;
    if (!script->typed.empty())
        gtk_file_selection_set_filename(selection, script->typed.c_str());
    switch (script->action) {
    case kFocusOutInThenOk:
        for (gint16 in : {0, 1}) {
            GdkEvent *event = gdk_event_new(GDK_FOCUS_CHANGE);
            event->focus_change.window = GDK_WINDOW(g_object_ref(dialog->window));
            event->focus_change.in = in;
            gtk_widget_send_focus_change(dialog, event);
            gdk_event_free(event);
        }
        gtk_button_clicked(GTK_BUTTON(selection->ok_button));
        break;
    case kOk: gtk_button_clicked(GTK_BUTTON(selection->ok_button)); break;
    case kCancel: gtk_button_clicked(GTK_BUTTON(selection->cancel_button)); break;
    case kCloseWindow: {
        GdkEvent *event = gdk_event_new(GDK_DELETE);
        event->any.window = GDK_WINDOW(g_object_ref(dialog->window));
        gtk_main_do_event(event);
        gdk_event_free(event);
        break;
    }
    }
    return FALSE;
}

class FileDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }
    bool RunPut(WEXFileSpec &spec, Script &script) {
        g_timeout_add(20, ActOnDialog, &script);
        return spec.PutDialog("Save challenge");
    }
    std::string home = getenv("HOME");
};

// The dialogs start in the home folder, then in the folder of the last file
// chosen, and offer no file operations.
TEST_F(FileDialog, DialogsStartAtHomeThenInTheLastFolderChosen) {
    const std::string elsewhere = home + "/elsewhere";
    mkdir(elsewhere.c_str(), 0700);
    WEXFileSpec spec;
    spec.SetFileName("/elsewhere/deal.chal");
    Script script{kOk, elsewhere + "/chosen.chal"};
    EXPECT_TRUE(RunPut(spec, script));
    EXPECT_EQ(script.title, "Save challenge");
    EXPECT_EQ(script.offered, home + "/deal.chal");
    EXPECT_FALSE(script.fileOperations);
    EXPECT_EQ(spec.GetFileName(), elsewhere + "/chosen.chal");

    Script cancelled{kCancel, home + "/other.chal"};
    EXPECT_FALSE(RunPut(spec, cancelled));
    EXPECT_EQ(cancelled.offered, elsewhere + "/chosen.chal") << "a cancelled choice moves nothing";

    WEXFileSpec opened;
    Script open{kOk, home + "/picked.chal"};
    g_timeout_add(20, ActOnDialog, &open);
    EXPECT_TRUE(opened.GetDialog());
    EXPECT_EQ(open.title, "Open file...");
    EXPECT_EQ(open.offered, elsewhere);  // the selection shows the folder
    EXPECT_FALSE(open.fileOperations);
    EXPECT_EQ(opened.GetFileName(), home + "/picked.chal");
}

TEST_F(FileDialog, CancelAndClosingLeaveThePath) {
    for (Action action : {kCancel, kCloseWindow}) {
        WEXFileSpec spec;
        spec.SetFileName("/elsewhere/deal.chal");
        Script script{action, "/tmp/other.chal"};
        EXPECT_FALSE(RunPut(spec, script));
        EXPECT_STREQ(spec.GetFileName(), "/elsewhere/deal.chal");
    }
}

TEST_F(FileDialog, TooLongAChoiceIsRefused) {
    WEXFileSpec spec;
    spec.SetFileName("/elsewhere/deal.chal");
    Script script{kOk, "/tmp/" + std::string(260, 'x')};
    EXPECT_FALSE(RunPut(spec, script));
    EXPECT_STREQ(spec.GetFileName(), "/elsewhere/deal.chal");
}

// The application hears the dialog's focus, as of every dialog: music that
// follows the focus goes on while a file is chosen.
class FocusRecorder : public WEXApp {
public:
    void DialogFocus(bool focused) override { seen.push_back(focused); }
    std::vector<bool> seen;
};

TEST_F(FileDialog, TheDialogsFocusReachesTheApplication) {
    FocusRecorder app;
    WEXApp *before = gWEXApp;
    gWEXApp = &app;
    WEXFileSpec spec;
    // Chosen at home: the next dialog of the process starts there, as the first does.
    Script script{kFocusOutInThenOk, home + "/focus.chal"};
    EXPECT_TRUE(RunPut(spec, script));
    gWEXApp = before;
    ASSERT_GE(app.seen.size(), 2u);
    EXPECT_EQ(app.seen[app.seen.size() - 2], false);
    EXPECT_EQ(app.seen.back(), true);
}

}  // namespace
