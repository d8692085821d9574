// A desktop logout or kill -TERM, -HUP or -INT ends the program through the
// same clean-up as Quit, so the deal in progress is saved.
#pragma once

extern bool gQuitRequested;  // a quit signal came: every main loop ends

// GLib signal sources: the handler runs on the main loop, never inside the
// signal itself.
void InstallQuitSignals();
// Ends the innermost main loop while a quit is pending; after a signal it
// runs every 50 ms, so a dialog's loop and the program's own end in turn.
void EndLoopsAfterQuitSignal();
