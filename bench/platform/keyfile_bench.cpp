// The preferences file under a realistic load: ten players, each with a
// player record, a saved game and an undo history, plus the preferences
// record, the winnable-deal lists and the background catalogue.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/WEXKeyFile.h"
#include "rendering/TableState.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kPlayers = 10;
constexpr long kPlayerSize = 27924;
constexpr long kSaveSize = 5960;
constexpr long kPrefSize = 51264;
constexpr int kUndoMoves = 1000;

Bytes Filled(long size, unsigned char seed) {
    Bytes b(static_cast<size_t>(size));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(seed + i);
    return b;
}

void Check(short status) {
    if (status != 0) {
        std::fprintf(stderr, "key file status %d\n", status);
        std::abort();
    }
}

const std::string &Dir() {
    static const std::string dir = [] {
        std::string pattern =
            std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zav-keyfile-bench.XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back(0);
        if (!mkdtemp(buffer.data()))
            std::abort();
        return std::string(buffer.data());
    }();
    return dir;
}

// The file's bytes, built once: a preferences file with ten players whose
// undo histories each hold 200 moves.
const Bytes &Preferences() {
    static const Bytes bytes = [] {
        std::string path = Dir() + "/build";
        unlink(path.c_str());
        {
            WEXKeyFile file;
            Check(file.Open(path.c_str(), 1, 129, 0));
            Check(file.Write(KeyFileType("pref"), 0, kPrefSize, Filled(kPrefSize, 1).data()));
            for (short game = 0; game < kGameCount; ++game)
                Check(file.Write(KeyFileType("Wins"), game, 400, Filled(400, 2).data()));
            for (int type : {KeyFileType("bgPt"), KeyFileType("bgPP"), KeyFileType("bgGr")})
                Check(file.Write(type, 0, 262 * 12, Filled(262 * 12, 3).data()));
            for (short p = 0; p < kPlayers; ++p) {
                Check(file.Write(KeyFileType("plyr"), p, kPlayerSize, Filled(kPlayerSize, 4).data()));
                Check(file.Write(KeyFileType("save"), p, kSaveSize, Filled(kSaveSize, 5).data()));
                Check(file.Write(KeyFileType("undh"), p, 10, Filled(10, 6).data()));
                Check(file.Write(KeyFileType("undm"), p, 201 * 20, Filled(201 * 20, 7).data()));
            }
            Check(file.Compress());
        }
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

// A fresh copy of the preferences file for one run.
std::string FreshCopy() {
    std::string path = Dir() + "/prefs";
    const Bytes &bytes = Preferences();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Opens a fresh copy of the preferences for writing.
void OpenFreshCopy(WEXKeyFile &file) { Check(file.Open(FreshCopy().c_str(), 1, 129, 0)); }

void BM_OpenAndVerify(benchmark::State &state) {
    std::string path = FreshCopy();
    for (auto _ : state) {
        WEXKeyFile file;
        Check(file.Open(path.c_str(), 1, 129, 0));
    }
    state.counters["file_bytes"] = static_cast<double>(Preferences().size());
}
BENCHMARK(BM_OpenAndVerify)->Unit(benchmark::kMicrosecond);

void BM_ReadPlayer(benchmark::State &state) {
    WEXKeyFile file;
    OpenFreshCopy(file);
    for (auto _ : state) {
        void *record;
        Check(file.ReadAlloc(KeyFileType("plyr"), 7, &record));
        delete[] static_cast<unsigned char *>(record);
    }
}
BENCHMARK(BM_ReadPlayer)->Unit(benchmark::kMicrosecond);

void BM_WritePlayer(benchmark::State &state) {
    WEXKeyFile file;
    OpenFreshCopy(file);
    Bytes player = Filled(kPlayerSize, 9);
    for (auto _ : state)
        Check(file.Write(KeyFileType("plyr"), 7, kPlayerSize, player.data()));
}
BENCHMARK(BM_WritePlayer)->Unit(benchmark::kMicrosecond);

// One undo history growing move by move to 1,000 moves: every write of the
// moves record is larger than the last, so each one moves it to the end.
void BM_GrowUndoHistory(benchmark::State &state) {
    Bytes moves = Filled(20 * (kUndoMoves + 1), 8);
    for (auto _ : state) {
        state.PauseTiming();
        WEXKeyFile file;
        OpenFreshCopy(file);
        state.ResumeTiming();
        for (int count = 1; count <= kUndoMoves; ++count) {
            Check(file.Write(KeyFileType("undh"), 3, 10, moves.data()));
            Check(file.Write(KeyFileType("undm"), 3, 20 * (count + 1), moves.data()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kUndoMoves);
}
BENCHMARK(BM_GrowUndoHistory)->Unit(benchmark::kMillisecond);

// Compress after that growth has left about ten megabytes of gaps.
void BM_CompressAfterUndoGrowth(benchmark::State &state) {
    Bytes moves = Filled(20 * (kUndoMoves + 1), 8);
    for (auto _ : state) {
        state.PauseTiming();
        WEXKeyFile file;
        OpenFreshCopy(file);
        for (int count = 1; count <= kUndoMoves; ++count)
            Check(file.Write(KeyFileType("undm"), 3, 20 * (count + 1), moves.data()));
        state.ResumeTiming();
        Check(file.Compress());
    }
}
BENCHMARK(BM_CompressAfterUndoGrowth)->Unit(benchmark::kMicrosecond);

void BM_CompressPacked(benchmark::State &state) {
    WEXKeyFile file;
    OpenFreshCopy(file);
    for (auto _ : state)
        Check(file.Compress());
}
BENCHMARK(BM_CompressPacked)->Unit(benchmark::kMicrosecond);

}  // namespace
