// Stand-in until the sound effects exist: the one call the engine makes.
#pragma once

void ZAVPlaySound(short soundId);
