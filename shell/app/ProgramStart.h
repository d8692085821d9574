// main's start-up up to its main loop. The start-up benchmark and the tests
// of the whole program start through it too, so what they measure and try is
// the start the player gets.
#pragma once

// The utility library (options, signals, paths, configuration), the built-in
// synthesiser and the loading of SDL and the mixer, the per-user folders, the
// resource database, the display, the table window with its views asked of
// the X server, SDL and the rest of the application object. Returns 0 when
// the table window is made (its first expose deals); otherwise the status
// the program ends with: 1 without a display, -1 when SDL cannot start.
int StartTheProgram(int *argc, char ***argv);
