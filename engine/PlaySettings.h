// The settings a table played without a player starts from (the deal
// solver's, the tests'): window size 3, autoplay and flying cards off, cheats
// counted and none under way, no undo running, and a frame clock that moves
// 5 ms at each reading so that every wait ends.
#pragma once

void UsePlainPlaySettings();
