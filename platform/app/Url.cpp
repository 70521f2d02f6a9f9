/*
 * Validates an address and hands it to xdg-open in a separate process. Open runs Check first, then
 * takes one of three routes: an installed launcher, a log line when headless, or Spawn. The
 * launcher is the only state kept between calls and sits behind a mutex. The address travels as
 * its own argv element with no shell in between, so characters such as & and ; stay literal.
 */
#include "platform/app/Url.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"

extern char** environ;

namespace Engine {

namespace {

// Counted in bytes, and inclusive: 8192 passes, 8193 is refused.
constexpr size_t kMaxLength = 8192;

struct UrlState {
    std::mutex mutex;
    Url::Launcher launcher;
};
UrlState& S() {
    static UrlState s;
    return s;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SchemeChar(char c, bool first) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Starts argv[0] from PATH with stdin on /dev/null and plain signal handling, and reaps it on a
// detached thread so the game never waits for the handler nor leaves a zombie behind.
bool Spawn(const std::vector<std::string>& argv) {
    // posix_spawnp wants a null-terminated array of char*. The pointers borrow from argv, which
    // outlives the call.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A child inherits blocked and ignored signals; the empty mask and the two defaults undo that
    // for the handler.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the mask and the defaults set above would have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &files, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        if (rc == ENOENT)
            Log::Warning("OpenURL: {} is not installed, so the address can't be opened", argv[0]);
        else
            Log::Warning("OpenURL: can't start {}: {}", argv[0], std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // Only an interrupted wait is repeated; another error ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

Status Url::Check(std::string_view url) {
    if (url.empty()) return Status::Fail("empty address");
    if (url.size() > kMaxLength) return Status::Fail("address longer than 8192 characters");
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below;
        // unsigned, UTF-8 text passes it.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return Status::Fail("address contains whitespace or control characters");
    }
    const size_t colon = url.find(':');
    bool validScheme = colon != std::string_view::npos && colon > 0;
    for (size_t i = 0; validScheme && i < colon; ++i) validScheme = SchemeChar(url[i], i == 0);
    if (!validScheme) return Status::Fail("address has no scheme");
    const std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return Status::Fail("'" + scheme + "' addresses are not opened (only http, https and market)");
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' || rest[2] == '#')
        return Status::Fail("'" + scheme + "' address has no host");
    return Status::Ok();
}

bool Url::Open(const std::string& url) {
    if (Status ok = Check(url); !ok) {
        Log::Warning("OpenURL refused: {}", ok.error());
        return false;
    }
    // Copied out so that the launcher runs without the lock; one that called SetLauncherForTests
    // would otherwise deadlock.
    Launcher launcher;
    {
        std::lock_guard lock(S().mutex);
        launcher = S().launcher;
    }
    const std::vector<std::string> argv{"xdg-open", url};
    if (launcher) return launcher(argv);
    if (Application::isHeadless()) {
        Log::Info("OpenURL (headless, not opened): {}", url);
        return false;
    }
    return Spawn(argv);
}

void Url::SetLauncherForTests(Launcher launcher) {
    std::lock_guard lock(S().mutex);
    S().launcher = std::move(launcher);
}

}  // namespace Engine
