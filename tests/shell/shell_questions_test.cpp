// The question and message dialogs, answered as a user would, and the small
// services beside them.
// test-labels: x11
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/questions/Questions.h"
#include "tests/support/platform/SleepClock.h"
#include "tests/support/shell/UnexpectedDialogs.h"

namespace {

// Set once in main from gtk_init_check; every Questions test skips in SetUp while it is false, but
// the SmallServices tests run either way.
bool gHaveDisplay = false;

// Copies the text from GetMyString and frees it with g_free, so a caller never owns the buffer; a
// null result becomes an empty string.
std::string String(short id) {
    char *s = GetMyString(id);
    std::string r = s ? s : "";
    g_free(s);
    return r;
}

// Records w first and then descends into it if it is a container, so the list is in depth-first
// pre-order; a button's own label therefore follows the button.
void CollectWidgets(GtkWidget *w, gpointer list) {
    static_cast<std::vector<GtkWidget *> *>(list)->push_back(w);
    if (GTK_IS_CONTAINER(w))
        gtk_container_foreach(GTK_CONTAINER(w), CollectWidgets, list);
}

// Only the dialog's descendants are collected, not the dialog itself.
std::vector<GtkWidget *> Widgets(GtkWidget *dialog) {
    std::vector<GtkWidget *> all;
    gtk_container_foreach(GTK_CONTAINER(dialog), CollectWidgets, &all);
    return all;
}

// What Look read off a dialog; labels keeps the order of Widgets, so the first entry not inside a
// button is the dialog's text.
struct Seen {
    std::string title;
    std::vector<std::string> labels;  // every label, buttons' included
    int pictures = 0, buttons = 0;
    bool modal = false, resizable = true;
};

Seen Look(GtkWidget *dialog) {
    Seen s;
    s.title = gtk_window_get_title(GTK_WINDOW(dialog));
    s.modal = gtk_window_get_modal(GTK_WINDOW(dialog));
    s.resizable = gtk_window_get_resizable(GTK_WINDOW(dialog));
    for (GtkWidget *w : Widgets(dialog)) {
        if (GTK_IS_LABEL(w))
            s.labels.push_back(gtk_label_get_text(GTK_LABEL(w)));
        if (GTK_IS_IMAGE(w))
            s.pictures++;
        if (GTK_IS_BUTTON(w))
            s.buttons++;
    }
    return s;
}

GtkWidget *ButtonLabelled(GtkWidget *dialog, const std::string &label) {
    for (GtkWidget *w : Widgets(dialog))
        if (GTK_IS_BUTTON(w) && label == gtk_button_get_label(GTK_BUTTON(w)))
            return w;
    return nullptr;
}

// Emits press then release straight on the dialog's signals, without going through the main loop.
// The window is referenced because gdk_event_free drops the event's reference to it.
void SendKey(GtkWidget *dialog, guint keyval) {
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent *e = gdk_event_new(type);
        e->key.window = GDK_WINDOW(g_object_ref(dialog->window));
        e->key.keyval = keyval;
        gboolean handled;
        g_signal_emit_by_name(dialog, type == GDK_KEY_PRESS ? "key_press_event" : "key_release_event", e, &handled);
        gdk_event_free(e);
    }
}

// What the user does once the dialog is up; what it saw is kept.
std::function<void(GtkWidget *)> gAction;
Seen gSeen;
bool gOpened = false;

// Polled every 10 ms by the source that Answer adds. It returns TRUE to keep polling until
// OpenDialog reports a dialog, then records what it shows, performs the action once and returns
// FALSE so the source goes away.
gboolean ActOnDialog(gpointer) {
    GtkWidget *dialog = OpenDialog();
    if (!dialog)
        return TRUE;  // not up yet
    gOpened = true;
    gSeen = Look(dialog);
    gAction(dialog);
    return FALSE;
}

class Questions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("ZAV_DATA", ZAV_BUILT_DATA, 1);
        vantu_setgamename("ZAV");
        vantu_initpaths("zav");
        InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
    }
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        gOpened = false;
        gSeen = Seen();
    }
    // Runs call with the user's action queued; checks nothing is left behind.
    template <typename Call>
    auto Answer(std::function<void(GtkWidget *)> action, Call call) {
        gAction = std::move(action);
        // The source must be queued before call, because call blocks inside the dialog's own loop
        // until it is answered.
        guint source = g_timeout_add(10, ActOnDialog, nullptr);
        auto result = call();
        // When no dialog opened, as for question 0, the source is still polling and is removed
        // here. Once it has fired it has already removed itself and is left alone.
        if (!gOpened)
            g_source_remove(source);
        // A dialog that closed properly leaves no modal grab behind.
        EXPECT_EQ(gtk_grab_get_current(), nullptr);
        return result;
    }
};

void ClickOk(GtkWidget *d) { gtk_button_clicked(GTK_BUTTON(ButtonLabelled(d, String(100)))); }
void ClickCancel(GtkWidget *d) { gtk_button_clicked(GTK_BUTTON(ButtonLabelled(d, String(101)))); }
void Return(GtkWidget *d) { SendKey(d, GDK_KEY_Return); }
void Escape(GtkWidget *d) { SendKey(d, GDK_KEY_Escape); }
// Delivers a delete event through the normal dispatch, as a window manager's close button would.
void CloseWindow(GtkWidget *d) {
    GdkEvent *e = gdk_event_new(GDK_DELETE);
    e->any.window = GDK_WINDOW(g_object_ref(d->window));
    gtk_main_do_event(e);
    gdk_event_free(e);
}

// Of the five ways, only OK and Return answer yes; Cancel, Escape and closing the window all
// answer no.
TEST_F(Questions, EveryWayOfAnsweringAQuestion) {
    struct Case {
        const char *how;
        void (*act)(GtkWidget *);
        short answer;
    } cases[] = {{"OK", ClickOk, 1},
                 {"Cancel", ClickCancel, 0},
                 {"Return", Return, 1},
                 {"Escape", Escape, 0},
                 {"close", CloseWindow, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(Answer(c.act, [] { return AreYouSure(11000, 0); }), c.answer);
        EXPECT_EQ(gSeen.title, String(9710));
        EXPECT_TRUE(gSeen.modal);
        EXPECT_FALSE(gSeen.resizable);
        EXPECT_EQ(gSeen.pictures, 1);
        EXPECT_NE(std::find(gSeen.labels.begin(), gSeen.labels.end(), String(9711)), gSeen.labels.end());
    }
}

// Each row gives the question, the expected title and text strings, the answer to OK and the
// button count. Rows with one button are notices, and for them even OK answers 0.
TEST_F(Questions, CheatQuestionsShowTheirGamesTextAndTheInformingOnesAnswerNo) {
    struct Case {
        short question, title, text, answer, buttons;
    } cases[] = {{11114, 11100, 11102, 0, 1}, {11100, 11100, 11101, 0, 1}, {11109, 11103, 11104, 1, 2},
                 {11110, 11103, 11104, 1, 2}, {11106, 11103, 11105, 1, 2}, {11118, 11103, 11110, 1, 2},
                 {11108, 11103, 11104, 1, 2}, {11121, 11103, 11121, 1, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        EXPECT_EQ(Answer(ClickOk, [&] { return AreYouSure(c.question, 1); }), c.answer);
        EXPECT_EQ(gSeen.title, String(c.title));
        EXPECT_NE(std::find(gSeen.labels.begin(), gSeen.labels.end(), String(c.text)), gSeen.labels.end());
        EXPECT_EQ(gSeen.buttons, c.buttons) << "a notice has OK only";
    }
    // A notice closes on every key a question does, and still answers no.
    for (void (*act)(GtkWidget *) : {Return, Escape, CloseWindow}) {
        gOpened = false;
        EXPECT_EQ(Answer(act, [] { return AreYouSure(11100, 0); }), 0);
        EXPECT_TRUE(gOpened);
    }
}

// Question 0 returns 1 without any dialog, so ClickCancel never runs and Answer removes the
// still-polling source.
TEST_F(Questions, QuestionZeroIsYesWithoutADialog) {
    EXPECT_EQ(Answer(ClickCancel, [] { return AreYouSure(0, 1); }), 1);
    EXPECT_FALSE(gOpened);
}

// DoMyError blocks in its dialog, so it is wrapped in a lambda that returns 0 just to give Answer
// a result.
TEST_F(Questions, AnErrorShowsItsStringAndClosesOnReturn) {
    Answer(Return, [] {
        DoMyError(7);
        return 0;
    });
    EXPECT_TRUE(gOpened);
    EXPECT_EQ(gSeen.title, String(9722));
    EXPECT_NE(std::find(gSeen.labels.begin(), gSeen.labels.end(), String(1007)), gSeen.labels.end());
    // A message has OK only.
    EXPECT_EQ(std::count(gSeen.labels.begin(), gSeen.labels.end(), String(101)), 0);
}

// The space between a dialog's edges and its text: left, top, right.
struct Margins {
    int left = -1, top = -1, right = -1;
    bool operator==(const Margins &o) const { return left == o.left && top == o.top && right == o.right; }
};
std::ostream &operator<<(std::ostream &out, const Margins &m) {
    return out << "left " << m.left << ", top " << m.top << ", right " << m.right;
}
Margins gMargins;

// The first label not inside a button is taken as the message text. The margins are measured in
// the dialog's allocation: for example, a width of 400 with the label at x 60 and width 300 gives
// a right margin of 40.
void MeasureThenOk(GtkWidget *d) {
    GtkWidget *text = nullptr;
    for (GtkWidget *w : Widgets(d))
        if (GTK_IS_LABEL(w) && !GTK_IS_BUTTON(gtk_widget_get_parent(w)) && !text)
            text = w;
    ASSERT_NE(text, nullptr);
    GtkAllocation outer = d->allocation, label = text->allocation;
    ASSERT_GT(label.width, 1) << "laid out";
    // The dialog's picture sits left of the text: the left margin is the picture's.
    int left = label.x;
    for (GtkWidget *w : Widgets(d))
        if (GTK_IS_IMAGE(w))
            left = std::min(left, w->allocation.x);
    gMargins = {left, label.y, outer.width - (label.x + label.width)};
    ClickOk(d);
}

// The question's margins are the reference, and each error or message must match all three
// exactly, the long recovered-players text included.
TEST_F(Questions, ErrorsAndMessagesKeepTheQuestionsMargins) {
    Answer(MeasureThenOk, [] { return AreYouSure(11000, 0); });
    const Margins question = gMargins;
    EXPECT_GE(question.right, 10) << question;
    const struct {
        const char *what;
        std::function<void()> show;
    } messages[] = {
        {"a player's name already used", [] { DoMyError(3); }},
        {"damaged preferences", [] { DoMyError(7); }},
        {"the preferences recovered, with a long text",
         [] {
             ShowErrorText(1007,
                           "Your preferences file was damaged and has been replaced. These players were "
                           "recovered: Ann, Bob, Carol, Dave");
         }},
        {"a challenge file not read", [] { DoMyError(18); }},
        {"a challenge file not saved", [] { DoMyError(19); }},
        {"no cheating in a challenge", DisplayNoCheatDialog},
    };
    for (const auto &m : messages) {
        SCOPED_TRACE(m.what);
        gMargins = Margins();
        Answer(MeasureThenOk, [&] {
            m.show();
            return 0;
        });
        EXPECT_EQ(gMargins, question);
    }
}

// AskStrings with an unknown string id still opens a dialog, and its title comes back empty.
TEST_F(Questions, AMissingPictureOrStringStillGivesAWorkingDialog) {
    // 24999 names no picture, 30999 no string: a warning, then the dialog without them.
    EXPECT_EQ(Answer(ClickOk, [] { return AreYouSureDialog(24999, "T", "x"); }), 1);
    EXPECT_EQ(gSeen.pictures, 0);
    EXPECT_EQ(Answer(ClickOk, [] { return AskStrings(0, 30999, 30998); }), 1);
    EXPECT_EQ(gSeen.title, "");
    // An unlisted question: the plain picture and empty texts.
    EXPECT_EQ(Answer(Escape, [] { return AreYouSure(12345, 0); }), 0);
    EXPECT_EQ(gSeen.pictures, 1);
}

short gAnswerInLoop = -1;

// Runs inside the test's gtk_main after 350 ms. The watch answers the question as Cancel, and the
// callback then quits the outer loop; returning FALSE makes it run only once.
gboolean AskThenQuit(gpointer) {
    gAnswerInLoop = AreYouSure(11000, 0);
    gtk_main_quit();
    return FALSE;
}

// The watch of the whole-program tests: a dialog nobody answers fails the
// test at once with its text instead of waiting for a click.
TEST_F(Questions, AnUnansweredDialogFailsTheWatchingTestAtOnceWithItsText) {
    FailOnDialogs();
    EXPECT_NONFATAL_FAILURE(DoMyError(7), String(1007));
    EXPECT_EQ(gtk_grab_get_current(), nullptr) << "closed";
    // Within the test's own main loop only a deeper loop is a dialog; the
    // unanswered question counts as Cancel.
    FailOnDialogs(1);
    // The failure is expected to carry the question's text, string 9711, and the answer stored by
    // AskThenQuit must be 0.
    EXPECT_NONFATAL_FAILURE(
        {
            g_timeout_add(350, AskThenQuit, nullptr);
            gtk_main();
        },
        String(9711));
    EXPECT_EQ(gAnswerInLoop, 0);
    AllowDialogs();
}

// PowersOfTwo gives 1 for zero and for negative exponents. MyStrNCmp returns 1 when the first n
// characters match regardless of case and 0 for a non-positive n: "abd" matches "ABC" over 2
// characters but not over 3.
TEST(SmallServices, PowersAndCaseBlindComparison) {
    EXPECT_EQ(PowersOfTwo(0), 1);
    EXPECT_EQ(PowersOfTwo(-3), 1);
    EXPECT_EQ(PowersOfTwo(10), 1024);
    EXPECT_EQ(MyStrNCmp("abc", "ABCdef", 10), 1);
    EXPECT_EQ(MyStrNCmp("abc", "ABCdef", -5), 0);
    EXPECT_EQ(MyStrNCmp("abd", "ABCdef", 2), 1);
    EXPECT_EQ(MyStrNCmp("abd", "ABCdef", 3), 0);
    EXPECT_EQ(MyAbs(-5), 5);
}

// The clock starts 256 ticks below the 32-bit wrap. Zero and negative delays record no sleep at
// all, and 750 records exactly one sleep of 750 rather than several shorter ones.
TEST(SmallServices, MyDelaySleepsItsTimeOnce) {
    SleepClock clock(0xFFFFFF00u);
    MyDelay(0);
    MyDelay(-20);
    EXPECT_TRUE(SleepClock::sleeps.empty());
    MyDelay(750);
    EXPECT_EQ(SleepClock::sleeps, std::vector<unsigned>{750});
}

}  // namespace

// gtk_init_check returns false instead of aborting when there is no display, so the run still
// happens and only the display-bound tests skip.
int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gHaveDisplay = gtk_init_check(&argc, &argv);
    return RUN_ALL_TESTS();
}
