/*
 * Keeps the log behind one process-wide state. Each entry point takes that state's mutex, or calls
 * a method that does. The public calls funnel into Write, which adds a line to the in-memory
 * capture, then to the console if it is on, then to the file if one is open. Init opens the file
 * and Shutdown closes it, but capture and console work without either call.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <unistd.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/core/History.h"

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> captured;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;
    size_t captureLimit = 20000;
};

LogState& State() {
    static LogState state;
    return state;
}

// The return after the switch covers a value outside the enumerators, which is logged as info.
spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Init(const std::filesystem::path& dataDir, bool console, bool append) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleOn = console;
    if (!s.console) {
        s.console = std::make_shared<spdlog::logger>("console",
                                                     std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.console->set_pattern("%^[%L]%$ %v");
    }
    // A failure here is not reported by itself: if the directory is unusable, opening the sink
    // below throws and the handler deals with it.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path logFile = dataDir / "runway-rivals.log";
    // Made here so the mode is ours and not the umask's; the sink then opens the existing file.
    if (int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    try {
        s.file = std::make_shared<spdlog::logger>(
            "file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string(), !append));
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Info lines can sit in the file buffer until a warning, an error or Shutdown flushes
        // them.
        s.file->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        // A failed assignment leaves the logger of an earlier Init in place, so it is dropped
        // here; otherwise lines would keep going to the previous directory.
        s.file.reset();
        if (s.console) s.console->warn("log file unavailable in {}: {}", dataDir.string(), e.what());
    }
}

void Log::InitForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleOn = false;
}

void Log::Shutdown() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) s.file->flush();
    s.file.reset();
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleOn = on;
}

void Log::SetCaptureLimit(size_t lines) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captureLimit = lines;
    // Trims at once and keeps the newest lines: with 50 captured and a limit of 20, the first 30
    // go. A limit of 0 empties the capture.
    if (s.captured.size() > lines)
        s.captured.erase(s.captured.begin(), s.captured.end() - static_cast<std::ptrdiff_t>(lines));
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // At the default limit, an append that finds 20,000 lines drops 2,000 first and leaves 18,001.
    AppendToHistory(s.captured, s.captureLimit, LogLine{level, std::string(text)});
    if (s.consoleOn) {
        // Created on demand so that lines written before Init, or after InitForTests and
        // SetConsole(true), still reach the console.
        if (!s.console) {
            s.console = std::make_shared<spdlog::logger>(
                "console", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
            s.console->set_pattern("%^[%L]%$ %v");
        }
        s.console->log(ToSpd(level), "{}", text);
    }
    // The text is passed as an argument, not as the format, so braces in a message are printed as
    // they are.
    if (s.file) s.file->log(ToSpd(level), "{}", text);
}

std::vector<LogLine> Log::Captured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

void Log::ClearCaptured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
}

// Takes no lock itself: Count locks the mutex, and a std::mutex must not be locked twice by one
// thread.
bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds 1, and an empty fragment
// matches every captured line.
int Log::Count(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (auto& line : s.captured)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace Engine
