#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace OVRA::Utils {

// Development aid: writes generated level files. The game never calls it.
class FileWriter {
public:
    FileWriter() = delete;

    // Assets/StreamingAssets/GeneratedLevels/Level<levelId>.json under the working directory.
    static std::filesystem::path LevelFilePath(int levelId);
    // Writes the text and a line break, appending or replacing; the folders are made when missing.
    static Engine::Status WriteFile(std::string_view text, int levelId, bool appendToExisting);
};

}  // namespace OVRA::Utils
