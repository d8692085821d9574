// Opens arbitrary bytes as a challenge file, the way a file from another
// player reaches the loader. Nothing may crash or read out of bounds; the
// file must stay as it was; and a challenge that loads keeps its bounds,
// shows valid UTF-8 names and writes back exactly as it was read.
//
// Input: byte 0 bit 0 set wraps the rest as the 'chal' record of a sound key
// file (so the record decoder is reached with any size); clear, the rest is
// the file itself.
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ChallengeRecord.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"

namespace {

std::string gPath;

void WrapAsRecord(const uint8_t *data, size_t size) {
    unlink(gPath.c_str());
    WEXKeyFile file;
    CHECK(file.Open(gPath.c_str(), 1, 130, 0) == 0);
    if (size > 0)
        CHECK(file.Write(KeyFileType("chal"), CChallengeRecord::kRecordId, static_cast<long>(size), data) == 0);
    file.Close();
}

bool Ends(const char *text, size_t size) { return memchr(text, 0, size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (gPath.empty()) {
        g_log_set_default_handler(QuietLog, nullptr);
        char dir[] = "/tmp/zav-challenge-fuzz.XXXXXX";
        CHECK(mkdtemp(dir));
        gPath = std::string(dir) + "/challenge";
    }
    if (size < 1)
        return 0;
    if (data[0] & 1)
        WrapAsRecord(data + 1, size - 1);
    else
        Spit(gPath, data + 1, size - 1);
    const Bytes before = Slurp(gPath);

    static WEXKeyFile file;
    CChallengeRecord c;
    const short status = c.ReadFrom(file, gPath.c_str());
    CHECK(Slurp(gPath) == before);
    if (status != 0)
        return 0;

    CHECK(c.fKind == 1 && c.fNumRows >= 0 && c.fNumRows <= CChallengeRecord::kMaxRows);
    CHECK(Ends(c.fGameName, sizeof c.fGameName));
    for (const CChallengeRow &row : c.fRows) {
        CHECK(Ends(row.fName, sizeof row.fName));
        char shown[64];
        CChallengeRecord::DisplayName(row, shown, sizeof shown);
        CHECK(g_utf8_validate(shown, -1, nullptr));
    }
    unsigned char once[CChallengeRecord::kRecordSize] = {};
    WEXCodec w(once, sizeof once);
    c.Put(w);
    CHECK(w.ok());
    CChallengeRecord again;
    CHECK(again.Get(WEXCodec(static_cast<const void *>(once), sizeof once)));
    unsigned char twice[CChallengeRecord::kRecordSize] = {};
    WEXCodec w2(twice, sizeof twice);
    again.Put(w2);
    CHECK(memcmp(once, twice, sizeof once) == 0);
    return 0;
}
