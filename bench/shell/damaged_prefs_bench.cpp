// Start-up's share on a preferences file of a size the program never
// writes, 2 GB and sparse: one whose header claims 134 million entries, and
// one whose last record claims the rest of the file, each also in a home
// without hard links, where the backup is a copy. Each benchmark opens,
// judges and recovers its file once (start-up happens once per process):
// run one at a time (--benchmark_filter), under /usr/bin/time -v for the
// whole process. Counters: seconds, peak memory (kB) of the start alone,
// the players found, the disk the backup takes (kB) and what the start
// wrote (kB, as /proc/self/io counts it).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchHome.h"
#include "platform/WEXCodec.h"
#include "shell/players/NewPrefsFile.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/shell/CrowdedPrefsFile.h"

namespace {

constexpr long kLength = INT32_MAX;

// A file with two players, as the program leaves it; its path.
std::string MakeFile() {
    StartInFreshHome("zav-damaged");
    gQuestionAnswerer = [](short) -> short { return 1; };
    gPlayerNameAnswerer = [](unsigned char) { return "Ann"; };
    GetPreferences();
    SetUpPlayers();
    AddOnePlayer("Bob", 0);
    SavePrefsData();
    ClosePreferences();
    gNumPlayers = 0;
    gPlayer = nullptr;
    return PrefsFilePath();
}

// The bytes, then a hole to the file's whole length.
void SpitSparse(const std::string &path, const Bytes &bytes) {
    Spit(path, bytes);
    if (truncate(path.c_str(), kLength) != 0)
        std::abort();
}

// Bytes this process has sent to the disk so far.
double WrittenBytes() { return static_cast<double>(ProcessFigure("io", "write_bytes:")); }

// Stands for a file system without hard links, as FAT file systems are.
int NoHardLinks(int, const char *, int, const char *, int) {
    errno = EPERM;
    return -1;
}

void Measure(benchmark::State &state, const std::string &path) {
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = PeakMemoryKB();
        const double written = WrittenBytes();
        const auto start = std::chrono::steady_clock::now();
        GetPreferences();
        SetUpPlayers();
        state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["peak_kB"] = static_cast<double>(PeakMemoryKB() - before);
        state.counters["players"] = gNumPlayers;
        ClosePreferences();
        state.counters["written_kB"] = (WrittenBytes() - written) / 1024;
        struct stat backup;
        state.counters["backup_kB"] =
            stat((path + ".bak").c_str(), &backup) == 0 ? static_cast<double>(backup.st_blocks) / 2 : -1;
    }
    std::remove((path + ".bak").c_str());
    std::remove(path.c_str());
}

// A file of players "Player 1" to "Player n", every record within its
// limits and the last player current: the program holds ten.
void BM_ThousandsOfPlayers(benchmark::State &state) {
    const std::string path = MakeFile();
    const int players = static_cast<int>(state.range(0));
    WritePlayersFile(path, Slurp(path), players, players);
    // On the disk before the start, as a player's file is: a start that
    // syncs its new file would otherwise wait for this one's bytes too.
    sync();
    Measure(state, path);
}
BENCHMARK(BM_ThousandsOfPlayers)->Arg(3000)->Arg(10000)->Arg(32000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TableClaimingTheFile(benchmark::State &state) {
    const std::string path = MakeFile();
    Bytes bytes = Slurp(path);
    WEXCodec c(bytes.data(), bytes.size());
    const uint32_t count = static_cast<uint32_t>((kLength - 12) / 16);
    c.Put32(2, count);
    c.Put32(6, 12 + 16 * count);
    SpitSparse(path, bytes);
    Measure(state, path);
}
BENCHMARK(BM_TableClaimingTheFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LastRecordClaimingTheRest(benchmark::State &state) {
    const std::string path = MakeFile();
    Bytes bytes = Slurp(path);
    WEXCodec c(bytes.data(), bytes.size());
    // The list of game 0 moves to the end of the file and grows to its end.
    for (int32_t i = 0; i < c.GetS32(2); i++) {
        const size_t at = 12 + 16 * static_cast<size_t>(i);
        if (c.GetS32(at + 8) != WEXFourChars("Wins") || c.GetS16(at + 12) != 0)
            continue;
        const size_t end = bytes.size();
        const Bytes list(bytes.begin() + c.GetS32(at), bytes.begin() + c.GetS32(at) + c.GetS32(at + 4));
        bytes.insert(bytes.end(), list.begin(), list.end());
        WEXCodec table(bytes.data(), bytes.size());
        table.Put32(at, static_cast<uint32_t>(end));
        table.Put32(at + 4, static_cast<uint32_t>(kLength - static_cast<long>(end)));
        break;
    }
    SpitSparse(path, bytes);
    Measure(state, path);
}
BENCHMARK(BM_LastRecordClaimingTheRest)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TableClaimingTheFileWithoutHardLinks(benchmark::State &state) {
    gPrefsLink = NoHardLinks;
    BM_TableClaimingTheFile(state);
}
BENCHMARK(BM_TableClaimingTheFileWithoutHardLinks)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LastRecordClaimingTheRestWithoutHardLinks(benchmark::State &state) {
    gPrefsLink = NoHardLinks;
    BM_LastRecordClaimingTheRest(state);
}
BENCHMARK(BM_LastRecordClaimingTheRestWithoutHardLinks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
