#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace Engine {

struct TextAsset {
    std::filesystem::path path;  // the file that was read
    std::string text;
};

// Text assets by path relative to the assets root, Unity style: "Data/Levels/Level1" finds
// "Data/Levels/Level1.json", then ".txt", then the exact file. Paths that could leave the root (absolute,
// any "..", or a symlink pointing outside) are refused. Every failure is also logged.
class Resources {
public:
    static Result<TextAsset> Load(std::string_view path);
    static Result<nlohmann::json> LoadJson(std::string_view path);

    // A whole file in one read (not a character at a time), for any path; "cannot be opened" or
    // "cannot be read" on failure.
    static Result<std::string> ReadFile(const std::filesystem::path& file);

    static void SetRoot(const std::filesystem::path& dir);
    static std::filesystem::path Root();
    // $RR_ASSETS_DIR, else the source tree's assets/ baked in at build time if it exists, else assets/ next
    // to the binary.
    static std::filesystem::path DefaultRoot();
};

}  // namespace Engine
