/*
 * Walks the backup names in turn, handing each to keep until one is taken or keep fails otherwise.
 */
#include "shell/players/BackupName.h"

#include <cerrno>

namespace {

constexpr int kBackupNames = 99;

}  // namespace

std::string KeepUnderBackupName(const std::string &path, const std::function<int(const std::string &)> &keep) {
    for (int n = 1; n <= kBackupNames; n++) {
        // With n = 1 the name is path.bak with no digit, and with n = 2 it is path.bak2.
        const std::string name = path + ".bak" + (n > 1 ? std::to_string(n) : "");
        const int error = keep(name);
        if (error == 0)
            return name;
        if (error != EEXIST) {
            errno = error;
            return "";
        }
    }
    errno = EEXIST;
    return "";
}
