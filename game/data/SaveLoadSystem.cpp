#include "game/data/SaveLoadSystem.h"

#include "game/data/Hasher.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"

namespace Core::Data {
namespace {

// Called before an unreadable stored value is replaced; the latest unreadable value is the one worth keeping.
void KeepUnreadableCopy(std::string_view stored) {
    if (Engine::Status kept = Engine::Preferences::SetString(SaveLoadSystem::UnreadableBackupKey, stored);
        kept)
        Engine::Log::Warning("The unreadable player record was copied to \"{}\" before being replaced",
                             SaveLoadSystem::UnreadableBackupKey);
    else
        Engine::Log::Error("The unreadable player record could not be copied to \"{}\": {}",
                           SaveLoadSystem::UnreadableBackupKey, kept.error());
}

Models::Player ReplaceUnreadable(std::string_view stored, std::string_view message) {
    Engine::Log::Info(std::string("Decrypted player JSON mapping failed: ").append(message));
    KeepUnreadableCopy(stored);
    return SaveLoadSystem::GenerateNewPlayer();
}

}  // namespace

Engine::Status SaveLoadSystem::Save(const Models::Player& data) {
    auto cipherText = OVRA::Utils::Hasher::DoMeFavor(data.ToJson());
    Engine::Status stored = cipherText ? Engine::Preferences::SetString(SaveKey, *cipherText)
                                       : Engine::Status::Fail(cipherText.error());
    if (!stored)
        Engine::Log::Info(std::string("Encrypted player JSON saving failed: + ").append(stored.error()));
    return stored;
}

Models::Player SaveLoadSystem::Load() {
    const std::string stored = Engine::Preferences::GetString(SaveKey, "");
    if (stored.empty()) return GenerateNewPlayer();

    // Without the cipher settings nothing can be told about the stored value: leave it alone.
    if (Engine::Status ready = OVRA::Utils::Hasher::EnsureSettings(); !ready) {
        Engine::Log::Error("Player record not loaded, a new one is used for this run: {}", ready.error());
        return Models::Player{};
    }
    auto json = OVRA::Utils::Hasher::ThankYou(stored);
    if (!json) return ReplaceUnreadable(stored, json.error());
    auto player = Models::Player::FromJson(*json);
    if (!player) return ReplaceUnreadable(stored, player.error());
    if (!player->has_value()) return GenerateNewPlayer();
    return std::move(**player);
}

Models::Player SaveLoadSystem::GenerateNewPlayer() {
    Models::Player player;
    Save(player);
    return player;
}

Engine::Result<std::string> SaveLoadSystem::ReadStoredRecordText() {
    using R = Engine::Result<std::string>;
    if (!Engine::Preferences::HasKey(SaveKey))
        return R::Fail(std::string("no player record is stored under \"").append(SaveKey).append("\""));
    const std::string stored = Engine::Preferences::GetString(SaveKey, "");
    auto json = OVRA::Utils::Hasher::ThankYou(stored);
    if (!json)
        return R::Fail(std::string("the player record under \"")
                           .append(SaveKey)
                           .append("\" cannot be deciphered: ")
                           .append(json.error()));
    return json;
}

std::string SaveLoadSystem::DumpStoredRecordText() {
    auto text = ReadStoredRecordText();
    return text ? *text : "error: " + text.error();
}

}  // namespace Core::Data
