#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log: console and a file in the data directory, plus an in-memory capture that tests read.
class Log {
public:
    // The log file is made owner-only. `append` keeps the last run's log (a short look at the data, like
    // --dump-record, must not wipe the log of the run being looked into); otherwise it starts afresh.
    static void Init(const std::filesystem::path& dataDir, bool console = true, bool append = false);
    static void InitForTests();
    static void Shutdown();

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Warning(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    // Capture: every line since the last ClearCaptured, in order.
    static std::vector<LogLine> Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view fragment);
    static int Count(std::string_view fragment);
    static void SetConsole(bool on);
    // How many lines the capture keeps (the latest; 20,000 unless set). The game keeps none.
    static void SetCaptureLimit(size_t lines);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace Engine
