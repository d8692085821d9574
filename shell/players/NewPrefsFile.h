// A new preferences file, written whole before it gets the file's name: a
// process killed or refused room meanwhile leaves the file that was there,
// or none, never half of one.
#pragma once

#include <string>
#include <vector>

#include "platform/WEXKeyFile.h"
#include "shell/players/PrefsSalvage.h"

// Every hard link the preferences file gets goes through this call (linkat's
// arguments); tests replace it to stand for a file system without them.
using PrefsLinkCall = int (*)(int fromFolder, const char *from, int toFolder, const char *to, int flags);
extern PrefsLinkCall gPrefsLink;

class NewPrefsFile {
public:
    NewPrefsFile() = default;
    NewPrefsFile(const NewPrefsFile &) = delete;
    NewPrefsFile &operator=(const NewPrefsFile &) = delete;
    // A file never put in place leaves no name behind; it lives on, unnamed,
    // as long as the key file keeps it open.
    ~NewPrefsFile();

    // Writes the records into a new file in the folder of path and opens it,
    // locked, on file. False, with nothing left, when it cannot be made.
    bool Make(const std::string &path, const std::vector<SalvagedRecord> &records, WEXKeyFile *file);
    // Gives it the name path where no file has it (where the file system has
    // no hard links, by a move that never replaces a file). False when one
    // has (another copy made it meanwhile) or the name cannot be given.
    bool LinkAs(const std::string &path);
    // Puts it in the place of the file at path (no symbolic link), which is
    // kept under the first free backup name, *backup, or under the backup
    // name that keeps it already: path names one whole file at every moment,
    // and a backup name one whole copy. False, with errno set and the file at
    // path as it was, when that cannot be done; EEXIST when no backup name is
    // free.
    bool Replace(const std::string &path, std::string *backup);

private:
    bool LinkTo(const std::string &name);
    bool Name(const std::string &prefix, std::string *name);
    bool NameCopy(const std::string &prefix, std::string *name);
    int fDescriptor = -1;   // the key file's; kept to give the file a name
    std::string fMadeName;  // a name of its own until it takes the file's
};

// Removes the files that a making or a replacing of the file at path, stopped
// half-way, left beside it: only names of this program's own making. Only
// while this process holds the file's lock: a copy that replaces the file
// holds it throughout, and one that makes a first file holds the lock of
// the file's folder while it makes them.
void RemoveLeftoverNewFiles(const std::string &path);
