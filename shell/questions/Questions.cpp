// The question and message dialogs, the error checks and the string getters.
#include "shell/questions/Questions.h"

#include <gtk/gtk.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/CommonDialogs.h"
#include "platform/View.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "rendering/CardDrawing.h"
#include "rendering/OffscreenViews.h"
#include "games/GameTable.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"
#include "shell/sound/ZAVSound.h"
#include "shell/questions/TextIds.h"

// When set, each call of Ask hands its seam id to this function and returns its answer instead of
// showing a dialog, keeping the asked text in gQuestionTextAsked; AreYouSureDialog and
// DisplayOkDialog call RunDialog directly and do not go through it.
short (*gQuestionAnswerer)(short) = nullptr;
std::string gQuestionTextAsked;

namespace {

constexpr int kQuestionPicture = 24002, kCheatPicture = 24005, kErrorPicture = 24001, kNoCheatPicture = 24006;

// Always a g_malloc'd string for g_free: the resource copy, or an empty string when the resource
// is missing.
char *StringOrEmpty(short id) {
    char *s = GetMyString(id);
    return s ? s : g_strdup("");
}

// The dialog's picture beside a vertical box, or the box alone.
GtkWidget *PictureAndBox(GtkWidget *dialog, int picture, GtkWidget **vbox) {
    *vbox = gtk_vbox_new(FALSE, 10);
    // The vbox is made first on every path, so the caller packs into *vbox whether the picture
    // shows or not; no picture id, or a failed load, returns the vbox alone.
    if (!picture)
        return *vbox;
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    LoadPixmap(dialog, picture, &pixmap, &mask);
    if (!pixmap) {
        g_warning("Couldn't create pixmap %d", picture);
        return *vbox;
    }
    GtkWidget *hbox = gtk_hbox_new(FALSE, 10);
    GtkWidget *image = gtk_image_new_from_pixmap(pixmap, mask);
    g_object_unref(pixmap);
    if (mask)
        g_object_unref(mask);
    // The box takes the free space beside the picture, which keeps its natural size.
    gtk_box_pack_start(GTK_BOX(hbox), image, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hbox), *vbox, TRUE, TRUE, 0);
    return hbox;
}

GtkWidget *AddButton(GtkWidget *box, short labelId) {
    char *label = StringOrEmpty(labelId);
    GtkWidget *button = gtk_button_new_with_label(label);
    g_free(label);
    gtk_container_add(GTK_CONTAINER(box), button);
    return button;
}

// A question offers OK and Cancel; a message and a notice OK only. A notice
// answers a question whose answer is always no, so Escape closes it as well.
enum DialogKind { kQuestion, kMessage, kNotice };

// Builds and runs one modal dialog; 1 when OK ended it.
short RunDialog(int picture, const char *title, const char *text, DialogKind kind) {
    // ok is read after the loop; the OK button and, for any kind but a message, the key release
    // handler get a pointer to it.
    int ok = 0;
    GtkWidget *dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_type_hint(GTK_WINDOW(dialog), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_title(GTK_WINDOW(dialog), title ? title : "");
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    if (WEXWindow *table = gServices().TableWindow(); table && table->window)
        gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(table->window));
    // Questions and messages alike keep their text off the window's edges.
    gtk_container_set_border_width(GTK_CONTAINER(dialog), 10);
    g_signal_connect(dialog, "focus_in_event", G_CALLBACK(FocusInEvent), nullptr);
    g_signal_connect(dialog, "focus_out_event", G_CALLBACK(FocusOutEvent), nullptr);
    g_signal_connect(dialog, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    g_signal_connect(dialog, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    if (kind != kMessage)
        g_signal_connect(dialog, "key_release_event", G_CALLBACK(commonKeyRelease2), &ok);
    else
        g_signal_connect(dialog, "key_release_event", G_CALLBACK(commonKeyRelease1), nullptr);

    GtkWidget *vbox = nullptr;
    gtk_container_add(GTK_CONTAINER(dialog), PictureAndBox(dialog, picture, &vbox));
    GtkWidget *label = gtk_label_new(text ? text : "");
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_box_pack_start(GTK_BOX(vbox), label, TRUE, TRUE, 0);
    GtkWidget *buttons = gtk_hbutton_box_new();
    gtk_box_pack_start(GTK_BOX(vbox), buttons, FALSE, FALSE, 0);
    GtkWidget *okButton = AddButton(buttons, 100);
    g_signal_connect(okButton, "clicked", G_CALLBACK(commonOkPressed), &ok);
    // Only a question has a Cancel button; its two buttons are spread apart and sized 60 by 26.
    if (kind == kQuestion) {
        gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_SPREAD);
        gtk_widget_set_size_request(okButton, 10 * 6, 20 + 6);
        GtkWidget *cancel = AddButton(buttons, 101);
        gtk_widget_set_size_request(cancel, 10 * 6, 20 + 6);
        g_signal_connect(cancel, "clicked", G_CALLBACK(commonCancelPressed), nullptr);
    } else {
        gtk_widget_set_size_request(okButton, 50, 25);
    }

    gtk_widget_show_all(dialog);
    gtk_grab_add(dialog);
    guint idle = 0;
    commonAddDialogIdle(&idle);
    gtk_main();
    commonRemoveDialogIdle(&idle);
    gtk_grab_remove(dialog);
    gtk_widget_destroy(dialog);
    // Start-up dialogs run before the idle tick exists: drain without blocking.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    return ok ? 1 : 0;
}

// seamId names the question to gQuestionAnswerer; the text is stored before the answerer is
// called, empty for null.
short Ask(short seamId, int picture, const char *title, const char *text, DialogKind kind) {
    if (gQuestionAnswerer) {
        gQuestionTextAsked = text ? text : "";
        return gQuestionAnswerer(seamId);
    }
    return RunDialog(picture, title, text, kind);
}

void Voice() {
    if (gUseWeaselVoice)
        ZAVPlaySound(GetRandomSoundID(sound_id::kAreYouSure));
}

const char *PlayerName() { return gServices().PlayerName(); }

}  // namespace

// Fixed questions map to their picture, title and text ids. Ids from kFirstCheatDialogID up to
// kGameCount past it are cheat dialogs of the game at that offset, titled by whether the game
// allows cheating and using its cheatText. Any other id gets the question picture and 0 for both
// ids.
QuestionTexts QuestionTextsOf(short question) {
    switch (question) {
    case text_id::kGiveUpQuestion: return {kQuestionPicture, text_id::kGiveUpTitle, text_id::kGiveUpText};
    case text_id::kDeletePlayerQuestion:
        return {kQuestionPicture, text_id::kDeletePlayerTitle, text_id::kDeletePlayerText};
    case text_id::kClearStatisticsQuestion:
        return {kQuestionPicture, text_id::kClearStatisticsTitle, text_id::kClearStatisticsText};
    case text_id::kWinnableOnQuestion: return {kQuestionPicture, text_id::kWinnableOnTitle, text_id::kWinnableOnText};
    case text_id::kWinnableOffQuestion:
        return {kQuestionPicture, text_id::kWinnableOffTitle, text_id::kWinnableOffText};
    default: break;
    }
    if (question >= kFirstCheatDialogID && question < kFirstCheatDialogID + kGameCount) {
        const GameTraits &traits = TraitsOfGame(static_cast<short>(question - kFirstCheatDialogID));
        return {kCheatPicture,
                static_cast<short>(traits.cheatingPossible ? text_id::kCheatTitle : text_id::kInformingCheatTitle),
                traits.cheatText};
    }
    return {kQuestionPicture, 0, 0};
}

short AreYouSure(short question, unsigned char voice) {
    // Question 0 answers yes without a dialog.
    if (question == 0)
        return 1;
    MyShowArrowCursor();
    // Only a voice of exactly 1 plays the sound.
    if (voice == 1)
        Voice();
    QuestionTexts q = QuestionTextsOf(question);
    // A 0 id gives an empty string without a resource lookup.
    char *title = q.title ? StringOrEmpty(q.title) : g_strdup("");
    char *text = q.text ? StringOrEmpty(q.text) : g_strdup("");
    // A game without cheating only tells so: one button, and the answer is no.
    const bool notice = question >= kFirstCheatDialogID && question < kFirstCheatDialogID + kGameCount &&
                        !TraitsOfGame(static_cast<short>(question - kFirstCheatDialogID)).cheatingPossible;
    short answer = Ask(question, q.picture, title, text, notice ? kNotice : kQuestion);
    g_free(title);
    g_free(text);
    // A notice answers 0 whatever was pressed and whatever gQuestionAnswerer returned.
    return notice ? 0 : answer;
}

namespace {
// The text is the textId string, the player's name and tail joined; the voice always plays here,
// unlike in AreYouSure.
short AskAboutPlayer(short question, int picture, short titleId, short textId, const char *tail) {
    MyShowArrowCursor();
    Voice();
    char *title = StringOrEmpty(titleId);
    char *start = StringOrEmpty(textId);
    char *text = g_strconcat(start, PlayerName(), tail, nullptr);
    short answer = Ask(question, picture, title, text, kQuestion);
    g_free(title);
    g_free(start);
    g_free(text);
    return answer;
}
}  // namespace

short AreYouSureDeletePlayer(short question) {
    // The picture comes from QuestionTextsOf, so an unmapped id still gets the question picture.
    return AskAboutPlayer(question, QuestionTextsOf(question).picture, 9716, 9717, "?");
}

short AreYouSureClearStatistics(short question) {
    // The tail is useful string 31, owned here and freed after the dialog.
    char *tail = GetUsefulString(31);
    short answer = AskAboutPlayer(question, kQuestionPicture, 9718, 9719, tail);
    g_free(tail);
    return answer;
}

// Goes straight to the dialog, past gQuestionAnswerer.
short AreYouSureDialog(int picture, const char *title, const char *text) {
    return RunDialog(picture, title, text, kQuestion);
}

void DisplayOkDialog(int picture, const char *title, const char *text) { RunDialog(picture, title, text, kMessage); }

short AskStrings(int picture, short titleId, short textId) {
    char *title = StringOrEmpty(titleId);
    char *text = StringOrEmpty(textId);
    // The text id also serves as the seam id.
    short answer = Ask(textId, picture, title, text, kQuestion);
    g_free(title);
    g_free(text);
    return answer;
}

void DoMyError(short n) {
    char *text = GetErrorString(n);
    // The seam id is the error's own string id, kFirstError + n.
    ShowErrorText(static_cast<short>(text_id::kFirstError + n), text);
    g_free(text);
}

void ShowErrorText(short seamId, const char *text) {
    if (gUseWeaselVoice)
        ZAVPlaySound(sound_id::kUhOh);
    char *title = StringOrEmpty(text_id::kErrorTitle);
    // Also on standard error, where a player who started from a terminal or
    // a log keeps it after the dialog is gone.
    fprintf(stderr, "%s\n", text);
    Ask(seamId, kErrorPicture, title, text, kMessage);
    g_free(title);
}

char *StringOr(short n, const char *fallback) {
    char *s = nullptr;
    // Returns a copy for g_free: the resource text when the lookup succeeds, else fallback.
    return g_strdup(GetStringResource(n, &s) ? s : fallback);
}

void DisplayNoCheatDialog() {
    if (gUseWeaselVoice) {
        // One of two sounds, chosen by GetRandom(100) after the seed is freshened.
        FreshenUpTheOlRandomSeed();
        ZAVPlaySound(GetRandom(100) > 49 ? sound_id::kUhOh : sound_id::kNoCheatInChallenge);
    }
    char *title = StringOrEmpty(text_id::kInformingCheatTitle);
    char *text = StringOrEmpty(text_id::kNoCheatInChallenge);
    Ask(text_id::kNoCheatInChallenge, kNoCheatPicture, title, text, kMessage);
    g_free(title);
    g_free(text);
}

void MyCheckError() {
    // Beeps and logs the code, then clears it so the same error is reported once.
    if (!gErrorCode)
        return;
    Beep();
    VDebugStr("Error #%d", gErrorCode);
    ClearErrorCode();
}

// Cleared once shown, so one failed read is told once.
void CheckBGError() {
    if (!gBGError)
        return;
    // gBGError is an error number: its text is string kFirstError + gBGError.
    DoMyError(gBGError);
    gBGError = 0;
}

// Unlike StringOrEmpty, a missing resource gives null, which callers must check, along with a
// debug message.
char *GetMyString(short n) {
    char *s = nullptr;
    if (GetStringResource(n, &s))
        return g_strdup(s);
    VDebugStr("Couldn't read in string resource %d", n);
    return nullptr;
}

// Each getter adds n to its range's first id and never returns null.
char *GetStatsStr(short n) { return StringOrEmpty(static_cast<short>(text_id::kFirstStatsString + n)); }
char *GetUsefulString(short n) { return StringOrEmpty(static_cast<short>(text_id::kFirstUsefulString + n)); }
char *GetErrorString(short n) { return StringOrEmpty(static_cast<short>(text_id::kFirstError + n)); }
char *GetBlurbString(short n) { return StringOrEmpty(static_cast<short>(text_id::kFirstRemark + n)); }

long MyAbs(long x) { return x < 0 ? -x : x; }
float MyFloatAbs(float x) { return x < 0 ? -x : x; }

void MyDelay(long ms) {
    if (ms > 0)
        SleepUntilFrameCounter(GetFrameCounter() + static_cast<unsigned>(ms));
}

// Any n below 1 gives 1; 3 gives 8.
long PowersOfTwo(short n) { return n < 1 ? 1 : 1L << n; }

// Compares up to |n| characters without regard to case, 1 for equal and 0 for different. If either
// string ends within the limit, a zero or positive n counts that as equal and a negative n as
// different, even when both end together: "ab" and "ab" give 1 for n = 3 and 0 for n = -3. An n of
// 0 always gives 1.
unsigned char MyStrNCmp(const char *a, const char *b, short n) {
    int limit = n >= 0 ? n : -n;
    for (int i = 0; i < limit; i++) {
        if (!a[i] || !b[i])
            return n >= 0 ? 1 : 0;
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
            return 0;
    }
    return 1;
}
