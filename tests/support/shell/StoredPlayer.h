// A home that the program has seen before: its per-user folders and a
// preferences file with one player.
#pragma once

#include <string>

// Makes home's per-user folders (where missing) and a preferences file with
// the one player name, sound and music on, Klondike to be dealt; song, when
// given, is the player's only song, so that its turn comes at once. False
// when the file cannot be written.
bool StorePlayer(const std::string &home, const std::string &name, const std::string &song = "");
