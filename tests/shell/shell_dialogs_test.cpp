// The handlers every modal dialog shares, driven inside a nested main loop.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "platform/CommonDialogs.h"

namespace {

bool gHaveDisplay = false;
constexpr guint kReturn = 0xFF0D, kEscape = 0xFF1B;

GdkEventKey KeyEvent(guint keyval, bool press) {
    GdkEventKey e{};
    e.type = press ? GDK_KEY_PRESS : GDK_KEY_RELEASE;
    e.keyval = keyval;
    return e;
}

// Runs the steps one per idle call inside a nested loop, as a dialog's user
// would act; returns how many steps ran before a handler ended the loop.
size_t RunDialog(std::vector<std::function<void()>> steps) {
    static std::vector<std::function<void()>> *pending;
    static size_t ran;
    pending = &steps;
    ran = 0;
    guint source = g_idle_add(
        [](gpointer) -> gboolean {
            if (ran == pending->size()) {
                gtk_main_quit();  // nothing ended it: stop here
                return TRUE;      // removed below
            }
            (*pending)[ran++]();
            return TRUE;
        },
        nullptr);
    gtk_main();
    g_source_remove(source);
    return ran;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    }
    void TearDown() override {
        if (dialog)
            gtk_widget_destroy(dialog);
    }
    void Press(guint key) {
        GdkEventKey e = KeyEvent(key, true);
        EXPECT_TRUE(commonKeyPress(dialog, &e, nullptr));
    }
    void Release2(guint key) {
        GdkEventKey e = KeyEvent(key, false);
        commonKeyRelease2(dialog, &e, &ok);
    }
    GtkWidget *dialog = nullptr;
    int ok = 0;
};

TEST_F(Dialogs, ReturnAnswersOkAndEscapeCancelsOnTheirRelease) {
    EXPECT_EQ(RunDialog({[&] { Press(kReturn); }, [&] { Release2(kReturn); }, [] {}}), 2u);
    EXPECT_EQ(ok, 1);
    ok = 0;
    EXPECT_EQ(RunDialog({[&] { Press(kEscape); }, [&] { Release2(kEscape); }, [] {}}), 2u);
    EXPECT_EQ(ok, 0);
}

TEST_F(Dialogs, AReleaseWhosePressThisDialogNeverSawDoesNothing) {
    // The press closed the previous dialog; its release arrives here.
    EXPECT_EQ(RunDialog({[&] { Release2(kReturn); }, [&] { Release2(kEscape); }}), 2u);
    EXPECT_EQ(ok, 0);
    // Another key between press and release does not count as the press.
    EXPECT_EQ(RunDialog({[&] { Press(kEscape); }, [&] { Release2(kReturn); }}), 2u);
    EXPECT_EQ(ok, 0);
}

TEST_F(Dialogs, MessageDialogReturnClosesLikeCancel) {
    int flag = 0;
    auto release1 = [&](guint key) {
        GdkEventKey e = KeyEvent(key, false);
        commonKeyRelease1(dialog, &e, &flag);
    };
    EXPECT_EQ(RunDialog({[&] { Press(kEscape); }, [&] { release1(kEscape); }, [] {}}), 3u);  // Escape is not Return
    EXPECT_EQ(RunDialog({[&] { Press(kReturn); }, [&] { release1(kReturn); }, [] {}}), 2u);
    EXPECT_EQ(flag, 0);
}

TEST_F(Dialogs, ButtonsWindowCloseAndCheckBoxes) {
    EXPECT_EQ(RunDialog({[&] { commonOkPressed(nullptr, &ok); }, [] {}}), 1u);
    EXPECT_EQ(ok, 1);
    ok = 0;
    EXPECT_EQ(RunDialog({[&] { commonCancelPressed(nullptr); }, [] {}}), 1u);
    gboolean kept = FALSE;
    EXPECT_EQ(RunDialog({[&] { kept = commonDeleteEvent(dialog, nullptr, nullptr); }, [] {}}), 1u);
    EXPECT_TRUE(kept);  // the owner destroys the window
    EXPECT_EQ(ok, 0);

    for (int start : {0, 1, 5}) {
        int flag = start;
        commonCheckToggled(nullptr, &flag);
        EXPECT_EQ(flag, start == 0 ? 1 : 0);
        commonCheckToggled(nullptr, &flag);
        EXPECT_EQ(flag, start == 0 ? 0 : 1);
    }
}

TEST_F(Dialogs, TheIdleRunsOnceAndIsRemovedOnlyWhileItLives) {
    guint id = 0;
    commonAddDialogIdle(&id);
    EXPECT_NE(id, 0u);
    commonRemoveDialogIdle(&id);  // removed before it ran
    EXPECT_EQ(id, 0u);
    commonAddDialogIdle(&id);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    EXPECT_EQ(id, 0u);            // it ran and said so
    commonRemoveDialogIdle(&id);  // no removal of a finished source
}

}  // namespace

int main(int argc, char **argv) {
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
