#include "engine/RecordKeys.h"

#include "platform/WEXApp.h"

short FindUnusedKey(WEXKeyFile &file, KeyFileRecordType type) {
    // 0x7FFF ids: a file that holds nearly all of them would take long, so
    // the search is bounded.
    for (int tries = 0; tries < 1000000; tries++) {
        const short id = static_cast<short>(GetRandom(0x7FFF));
        const short status = file.Exists(type, id);
        if (status == kKFNotFound)
            return id;
        if (status != 0)
            return -1;
    }
    return -1;
}
