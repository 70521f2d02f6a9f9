#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace Engine::DataTesting {

// What became of a child that wrote and acknowledged until it was killed.
struct KilledChild {
    bool started = false;
    int lastAck = 0;  // the last value the child acknowledged (or the initial value when none)
    int status = 0;   // as waitpid reports it
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Reads one acknowledgement; false at end of stream.
inline bool ReadAck(int fd, int& value) {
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

// Forks a child that runs `work(ackFd)` (which must never return: end it with _exit so it skips the
// parent's teardown), reads its acknowledgements until `keepReading(lastAck)` is false, waits `delayUs`
// (or, given `killWhen`, until it holds, for at most ten seconds), kills it with SIGKILL, and collects
// every acknowledgement it managed to send.
inline KilledChild RunUntilKilled(const std::function<void(int ackFd)>& work, int initialAck,
                                  const std::function<bool(int lastAck)>& keepReading, int delayUs = 0,
                                  const std::function<bool()>& killWhen = {}) {
    KilledChild result;
    result.lastAck = initialAck;
    int fds[2];
    if (pipe(fds) != 0) return result;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(6);
    }
    result.started = true;
    close(fds[1]);
    int value = 0;
    while (keepReading(result.lastAck) && ReadAck(fds[0], value)) result.lastAck = value;
    if (delayUs > 0) usleep(static_cast<useconds_t>(delayUs));
    for (int waited = 0; killWhen && !killWhen() && waited < 10'000; ++waited) usleep(1000);
    kill(child, SIGKILL);
    while (ReadAck(fds[0], value)) result.lastAck = value;
    close(fds[0]);
    if (waitpid(child, &result.status, 0) != child) result.started = false;
    return result;
}

}  // namespace Engine::DataTesting
