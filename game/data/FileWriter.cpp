/*
 * Saves the text of one generated level to a file numbered by its id, making the folders first,
 * and reports the outcome both as a status and as a log or console line.
 */
#include "game/data/FileWriter.h"

#include <fstream>
#include <string>

#include "game/presentation/Printer.h"
#include "platform/core/Log.h"

namespace OVRA::Utils {

std::filesystem::path FileWriter::LevelFilePath(int levelId) {
    return std::filesystem::path("Assets") / "StreamingAssets" / "GeneratedLevels" /
           ("Level" + std::to_string(levelId) + ".json");
}

Engine::Status FileWriter::WriteFile(std::string_view text, int levelId, bool appendToExisting) {
    const std::filesystem::path file = LevelFilePath(levelId);
    std::error_code ec;
    // The error code is not examined: without the folder the stream below cannot open, and the
    // test after the write reports that.
    std::filesystem::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(file, appendToExisting ? std::ios::app : std::ios::trunc);
        out << text << '\n';
        if (!out) {
            Engine::Log::Error("FileWriter: cannot write {}", file.string());
            return Engine::Status::Fail("cannot write " + file.string());
        }
    }
    Printer::Print("FILE SAVED: Level " + std::to_string(levelId), PrintColor::Green);
    return Engine::Status::Ok();
}

}  // namespace OVRA::Utils
