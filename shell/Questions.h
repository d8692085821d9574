// Questions, errors and the numbered strings.
#pragma once

// Test seam: when set, it answers every question (message id in, 1 or 0 out).
extern short (*gQuestionAnswerer)(short messageId);

// 1 for OK (yes), 0 for Cancel.
short AreYouSure(short questionId, short withVoice);
short AreYouSureDialog(short titleId, short messageId, short pictureId);
void DoMyError(short errorNumber);  // shows string 1000 + n
// New copies the caller releases with g_free: string 800 + n, 1000 + n.
char *GetUsefulString(short n);
char *GetErrorString(short n);
