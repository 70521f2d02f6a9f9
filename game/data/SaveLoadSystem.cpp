/*
 * Turns the player record into enciphered JSON and back, and keeps it under one preference key.
 * Load undoes the steps of Save: it reads the text, deciphers it and maps the JSON onto a record.
 * A value that fails in either of the last two steps is copied under a fresh backup key before a
 * new record takes its place, while missing cipher settings leave the store untouched. The
 * functions hold no state of their own; the preference store is what they share.
 */
#include "game/data/SaveLoadSystem.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "game/data/Hasher.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"

namespace Core::Data {
namespace {

// "AnalyticUserId.unreadable-<unix ms>[-n]": a key no earlier copy holds, so none is ever overwritten.
std::string NewBackupKey() {
    const std::string base =
        std::string(SaveLoadSystem::UnreadableBackupKey) + "-" + std::to_string(Engine::Clock::SystemUnixMs());
    std::string key = base;
    // The first copy of a millisecond has no suffix: if "…-1700" is taken the next is "…-1700-1",
    // then "…-1700-2".
    for (int n = 1; Engine::Preferences::HasKey(key); ++n) key = base + "-" + std::to_string(n);
    return key;
}

// Called before an unreadable stored value is replaced.
void KeepUnreadableCopy(std::string_view stored) {
    const std::string key = NewBackupKey();
    if (Engine::Status kept = Engine::Preferences::SetString(key, stored); kept)
        Engine::Log::Warning("The unreadable player record was copied to \"{}\" before being replaced", key);
    else
        Engine::Log::Error("The unreadable player record could not be copied to \"{}\": {}", key, kept.error());
}

// Oldest first: by the time in the key, then by the number added for copies made in the same millisecond.
std::pair<long long, long long> BackupOrder(std::string_view key) {
    // The key must begin with the backup key plus a dash. The bare key is shorter than the start
    // position, and substr would throw.
    const std::string_view rest = key.substr(SaveLoadSystem::UnreadableBackupKey.size() + 1);
    const size_t dash = rest.find('-');
    auto number = [](std::string_view text) {
        // Text without leading digits leaves this at 0, so such a key sorts before the dated ones.
        long long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // Numbers are compared, not text, so "1700-10" comes after "1700-2": the pairs are {1700, 10}
    // and {1700, 2}. A key without a suffix gives 0 and leads its millisecond.
    return {number(rest.substr(0, dash)), dash == std::string_view::npos ? 0 : number(rest.substr(dash + 1))};
}

Models::Player ReplaceUnreadable(std::string_view stored, std::string_view message) {
    // The copy must come before GenerateNewPlayer, which saves over the value being kept.
    Engine::Log::Info(std::string("Decrypted player JSON mapping failed: ").append(message));
    KeepUnreadableCopy(stored);
    return SaveLoadSystem::GenerateNewPlayer();
}

}  // namespace

std::vector<std::string> SaveLoadSystem::UnreadableBackupKeys() {
    // The added dash leaves out the bare key, which BackupOrder cannot take.
    std::vector<std::string> keys = Engine::Preferences::KeysWithPrefix(std::string(UnreadableBackupKey) + "-");
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return BackupOrder(a) < BackupOrder(b); });
    return keys;
}

Engine::Status SaveLoadSystem::Save(const Models::Player& data) {
    auto cipherText = OVRA::Utils::Hasher::DoMeFavor(data.ToJson());
    // When enciphering fails the store is not touched at all.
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
        // Not GenerateNewPlayer, because that would save over a value that may still be readable
        // in a later run.
        return Models::Player{};
    }
    auto json = OVRA::Utils::Hasher::ThankYou(stored);
    if (!json) return ReplaceUnreadable(stored, json.error());
    auto player = Models::Player::FromJson(*json);
    if (!player) return ReplaceUnreadable(stored, player.error());
    // A stored JSON null is readable but holds no progress, so it is replaced without a backup
    // copy.
    if (!player->has_value()) return GenerateNewPlayer();
    return std::move(**player);
}

Models::Player SaveLoadSystem::GenerateNewPlayer() {
    Models::Player player;
    // Save logs its own failure; the record is returned either way, so the game can go on unsaved.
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
