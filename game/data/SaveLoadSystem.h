#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/Player.h"
#include "platform/core/Result.h"

namespace Core::Data {

// Keeps the player record as enciphered JSON in the preference store.
class SaveLoadSystem {
public:
    SaveLoadSystem() = delete;

    static constexpr std::string_view SaveKey = "AnalyticUserId";
    // Every stored value that could not be read is copied before a new record replaces it, each under its own
    // key "AnalyticUserId.unreadable-<unix ms>" (never overwritten), so the progress can still be recovered
    // by hand. Older versions kept one copy under the bare key. Only the game writes them; nothing reads them.
    static constexpr std::string_view UnreadableBackupKey = "AnalyticUserId.unreadable";
    // The copies, oldest first.
    static std::vector<std::string> UnreadableBackupKeys();

    // Serialises, enciphers and stores. On failure the previous stored value stays and the error is returned.
    static Engine::Status Save(const Models::Player& data);
    // The stored record; a new one (stored at once) on a first run or when the stored value cannot be read.
    static Models::Player Load();
    static Models::Player GenerateNewPlayer();

    // The deciphered JSON exactly as stored, for a developer to read.
    static Engine::Result<std::string> ReadStoredRecordText();
    // The same as text for a console: the JSON, or a line beginning "error: ".
    static std::string DumpStoredRecordText();
};

}  // namespace Core::Data
