/*
 * Runs the vantu signal handlers in death-test children and matches what each prints and the exit
 * status it ends with. After vantu_initsignals an abort prints a report and leaves through exit,
 * so atexit functions run, while a segmentation fault or stack overflow prints a stack dump and
 * ends with status 255 without them, and a second abort during cleanup ends at once.
 * InstallFatalLogHandler sends GLib errors to the abort path and lets warnings pass, and a file
 * size limit becomes a write error from WEXKeyFile.
 */
#include "platform/WEXFailure.h"
#include "platform/WEXKeyFile.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// write on descriptor 2 with the message's 18 bytes, so the line appears even from the exit path
// without stdio buffering.
void SayExitFunctionRan() {
    ssize_t ignored = write(2, "exit function ran\n", 18);
    (void)ignored;
}

// Regex fragment of the abort report's two lines, with dots escaped, shared by two tests.
const char kAbortReport[] = "\nBUG!  Assertion failed, cleaning up\\.\nZAV version 1\\.0Built with glibc-2\\.1\n";

// Exit code 6, the SIGABRT number, arrives through exit, and the anchored pattern requires the
// atexit line right after the report.
TEST(VantuSignalsDeathTest, AbortReportsAndLeavesThroughTheExitPath) {
    EXPECT_EXIT(
        {
            atexit(SayExitFunctionRan);
            vantu_initsignals();
            abort();
        },
        ::testing::ExitedWithCode(6), std::string(kAbortReport) + "exit function ran\n$");
}

// Status 255 with no exit-function line shows that atexit functions did not run; the dump holds
// one hex address per line.
TEST(VantuSignalsDeathTest, SegmentationFaultDumpsTheStackAndGoesDownHard) {
    EXPECT_EXIT(
        {
            atexit(SayExitFunctionRan);
            vantu_initsignals();
            raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(255),
        "^\nBUG! \\(Segmentation Fault\\)  Going down hard\\.\\.\\.\nZAV version 1\\.0Built with "
        "glibc-2\\.1\nStack dump:\n\\{\n(\t0x[0-9a-f]+\n)+\\}\n$");
}

// Each call reserves 1024 volatile bytes and uses them after the recursive call returns, so the
// recursion cannot become a loop and the stack runs out long before the depth test.
int Recurse(int depth) {
    volatile char room[1024];
    room[0] = static_cast<char>(depth);
    return depth > 1000000000 ? room[0] : Recurse(depth + 1) + room[0];
}

TEST(VantuSignalsDeathTest, StackOverflowIsStillReported) {
    EXPECT_EXIT(
        {
            vantu_initsignals();
            Recurse(0);
        },
        ::testing::ExitedWithCode(255), "Going down hard\\.\\.\\.\n(.|\n)*Stack dump:\n\\{\n(\t0x[0-9a-f]+\n)+\\}\n$");
}

// The atexit function aborts again while the first abort is being handled, which must end the
// process with 255 and the cleanup message.
TEST(VantuSignalsDeathTest, AbortDuringCleanupEndsAtOnce) {
    EXPECT_EXIT(
        {
            atexit([] { abort(); });
            vantu_initsignals();
            abort();
        },
        ::testing::ExitedWithCode(255), "Failed assertion in cleanup -- aborting\n$");
}

// g_error after InstallFatalLogHandler prints its message, then the same abort report, and ends
// with status 6.
TEST(VantuSignalsDeathTest, ErrorLogReachesTheAbortHandler) {
    EXPECT_EXIT(
        {
            vantu_initsignals();
            InstallFatalLogHandler();
            g_error("pixmap memory gone");
        },
        ::testing::ExitedWithCode(6), "pixmap memory gone\n" + std::string(kAbortReport));
}

// A warning prints and returns, so the child reaches its own exit(0).
TEST(VantuSignalsDeathTest, WarningsStayWarnings) {
    // The warning is printed and the program goes on.
    EXPECT_EXIT(
        {
            vantu_initsignals();
            InstallFatalLogHandler();
            g_warning("only a warning");
            ssize_t ignored = write(2, "went on\n", 8);
            (void)ignored;
            exit(0);
        },
        ::testing::ExitedWithCode(0), "only a warning\n(.|\n)*went on\n$");
}

}  // namespace

TEST(VantuSignalsDeathTest, AFileSizeLimitIsAWriteErrorNotTheEnd) {
    // Built in the parent so the file can be unlinked there too if the child ends before its own
    // unlink.
    const std::string path = std::string(g_get_tmp_dir()) + "/zav-fsize-" + std::to_string(getpid());
    EXPECT_EXIT(
        {
            vantu_initsignals();
            WEXKeyFile file;
            if (file.Open(path.c_str(), 1, 0, 0) != 0)
                exit(2);
            // The limit is below what the record needs (ulimit -f).
            struct rlimit limit;
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            std::vector<unsigned char> record(256 * 1024, 7);
            const short status = file.Write(KeyFileType("plyr"), 1, static_cast<long>(record.size()), record.data());
            unlink(path.c_str());
            fprintf(stderr, "status %d\n", status);
            exit(status == kKFWriteError ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "status -31990\n");
    unlink(path.c_str());
}
