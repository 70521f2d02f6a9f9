#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace Engine::DataTesting {

// What became of a child that wrote and acknowledged until it was killed.
struct KilledChild {
    bool started = false;
    int lastAck = 0;  // the last value the child acknowledged (or the initial value when none)
    int status = 0;   // as waitpid reports it
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// The work a child process does: writes, acknowledging each one on `ackFd`, until it is killed. It must
// never return; end it with _exit so nothing of a test's teardown runs.
using ChildWork = void (*)(int ackFd, const std::string& argument);

inline std::map<std::string, ChildWork>& ChildRoles() {
    static std::map<std::string, ChildWork> roles;
    return roles;
}

// Registers a role at static initialisation: `static const bool registered = RegisterChildRole(...)`.
inline bool RegisterChildRole(const char* name, ChildWork work) {
    ChildRoles()[name] = work;
    return true;
}

constexpr const char* ChildRoleVariable = "RR_CHILD_ROLE";
constexpr const char* ChildArgumentVariable = "RR_CHILD_ARGUMENT";
constexpr const char* ChildAckFdVariable = "RR_CHILD_ACK_FD";

// Called by the test binary's main before anything else: a binary started as a child plays its role and
// never returns to the tests.
inline void RunChildRoleIfAsked() {
    const char* role = std::getenv(ChildRoleVariable);
    if (!role) return;
    const char* argument = std::getenv(ChildArgumentVariable);
    const char* fd = std::getenv(ChildAckFdVariable);
    auto found = ChildRoles().find(role);
    if (found == ChildRoles().end() || !fd) _exit(7);
    found->second(std::atoi(fd), argument ? argument : "");
    _exit(6);
}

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

// Starts this test binary again as a child playing `role` with `argument`, reads its acknowledgements until
// `keepReading(lastAck)` is false, waits `delayUs` (or, given `killWhen`, until it holds, for at most ten
// seconds), kills it with SIGKILL, and collects every acknowledgement it managed to send.
//
// The child is a fresh process, not a bare fork: a fork of a process whose other threads (a local server's
// workers, a sender) hold a lock of the allocator would hang in its first allocation.
inline KilledChild RunUntilKilled(const char* role, const std::string& argument, int initialAck,
                                  const std::function<bool(int lastAck)>& keepReading, int delayUs = 0,
                                  const std::function<bool()>& killWhen = {}) {
    KilledChild result;
    result.lastAck = initialAck;
    char self[PATH_MAX];
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    if (selfLength <= 0) return result;
    self[selfLength] = '\0';
    int fds[2];
    if (pipe(fds) != 0) return result;

    // Everything the child needs is made before the fork: between fork and exec only plain system calls.
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "RR_CHILD_", 9) != 0) variables.emplace_back(*entry);
    }
    variables.push_back(std::string(ChildRoleVariable) + "=" + role);
    variables.push_back(std::string(ChildArgumentVariable) + "=" + argument);
    variables.push_back(std::string(ChildAckFdVariable) + "=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {self, nullptr};

    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        execve(self, argv, envp.data());
        _exit(8);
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
