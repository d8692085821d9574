// Ids for a player's records in the preferences file.
#pragma once

#include "platform/WEXKeyFile.h"

// A random id from 0 to 0x7FFE that no record of this type has yet; -1 when
// the file answers anything but "present" or "not found" (it is not open,
// say) or no free id turns up, so callers skip their write.
short FindUnusedKey(WEXKeyFile &file, KeyFileRecordType type);
