#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

// Reads one acknowledgement; false at end of stream.
bool ReadAck(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// Never returns: the child must not run the parent's test teardown or exit handlers.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& db, int ackFd) {
    if (!Preferences::Open(db).ok()) _exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
        if (!Preferences::SetInt("k" + std::to_string(i), i).ok()) _exit(3);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(5);
}

// A write that SetInt has acknowledged must still be there after the process is killed outright.
TEST(PreferencesKillTest, EveryAcknowledgedWriteSurvivesSigkill) {
    Preferences::Close();
    DataTesting::TempDir tmp;
    std::mt19937 rng(0x5eed2024);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const auto db = tmp / ("round" + std::to_string(round) + ".db");
        const int killAfter = std::uniform_int_distribution<int>(1, 1500)(rng);
        const int extraDelayUs = std::uniform_int_distribution<int>(0, 2000)(rng);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(db, fds[1]);
        }
        close(fds[1]);

        int lastAck = -1;
        int value = 0;
        while (lastAck + 1 < killAfter && ReadAck(fds[0], value)) lastAck = value;
        usleep(static_cast<useconds_t>(extraDelayUs));
        kill(child, SIGKILL);
        while (ReadAck(fds[0], value)) lastAck = value;
        close(fds[0]);

        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_GE(lastAck, killAfter - 1);

        Log::ClearCaptured();
        ASSERT_TRUE(Preferences::Open(db).ok());
        EXPECT_FALSE(Log::Contains("damaged"));
        int missing = 0;
        int firstMissing = -1;
        for (int i = 0; i <= lastAck; ++i) {
            if (Preferences::GetInt("k" + std::to_string(i), -1) != i) {
                if (missing++ == 0) firstMissing = i;
            }
        }
        EXPECT_EQ(missing, 0) << "first lost write k" << firstMissing << " of " << lastAck + 1
                              << " acknowledged";
        Preferences::Close();
    }
}

}  // namespace
}  // namespace Engine
