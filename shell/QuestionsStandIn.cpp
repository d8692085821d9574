// Stand-in until the question and error dialogs exist: questions print their text; AreYouSure answers yes, AreYouSureDialog no; errors print.
#include "shell/Questions.h"

#include <glib.h>

#include <cstdio>

#include "platform/WEXResources.h"

namespace {
char *StringOrEmpty(short id) {
    char *s = nullptr;
    if (GetStringResource(id, &s)) return g_strdup(s);
    return g_strdup("");
}
}  // namespace

short (*gQuestionAnswerer)(short) = nullptr;

namespace {
short Ask(short messageId, short answer) {
    char *s = StringOrEmpty(messageId);
    printf("%s\n", s);
    fflush(stdout);
    g_free(s);
    return gQuestionAnswerer ? gQuestionAnswerer(messageId) : answer;
}
}  // namespace

short AreYouSure(short questionId, short) { return Ask(questionId, 1); }

// No answer is the safe one where the question would otherwise repeat.
short AreYouSureDialog(short, short messageId, short) { return Ask(messageId, 0); }

void DoMyError(short n) {
    char *s = GetErrorString(n);
    fprintf(stderr, "%s\n", s);
    g_free(s);
}

char *GetUsefulString(short n) { return StringOrEmpty(static_cast<short>(800 + n)); }
char *GetErrorString(short n) { return StringOrEmpty(static_cast<short>(1000 + n)); }
