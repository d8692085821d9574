// Stand-in until the sound effects exist: plays nothing.
#include "shell/ZAVSound.h"

void ZAVPlaySound(short) {}
