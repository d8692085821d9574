// The names a damaged preferences file is kept under: path.bak, then
// path.bak2 up to path.bak99. A backup never takes a name anything already
// has, so no earlier backup, which may be a player's only copy, is lost.
#pragma once

#include <functional>
#include <string>

// Calls keep with each backup name of path in turn until it keeps the file
// there: keep answers 0, or an errno value, EEXIST when the name is taken.
// The name used; "" with errno set when none was, EEXIST when every name
// is taken.
std::string KeepUnderBackupName(const std::string &path, const std::function<int(const std::string &)> &keep);
