// The resource database: every numbered text, menu label, picture file name and
// sound file name of ZAV.txt, read once at start-up into four tables.
#pragma once

// Reads the resource file at path into the four tables (replacing what an
// earlier call read). When the file cannot be opened the program ends with
// status 1 after saying why on standard output.
void InitializeDB(const char *path);

// Frees the tables; every lookup afterwards answers not found.
void CloseDB();

// Each lookup answers true with *out pointing at the entry's text (owned by the
// table until CloseDB: never free or change it), or false with *out NULL.
bool GetStringResource(short id, char **out);
bool GetPixmapResource(short id, char **out);  // file name under pixmaps/
bool GetMenuString(short id, char **out);      // menu title or item label
bool GetSoundResource(short id, char **out);   // file name under sounds/
