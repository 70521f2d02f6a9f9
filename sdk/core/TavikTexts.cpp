/*
 * Looks up and formats the SDK's texts in the engine's string table, asking for the SDK's asset
 * before each lookup so callers need no setup.
 */
#include "sdk/core/TavikTexts.h"

#include "platform/ui/StringTable.h"

namespace TavikSdk::Internal::Utilities {

std::string TavikTexts::Get(std::string_view key) {
    Engine::StringTable::EnsureLoaded(AssetPath);
    return Engine::StringTable::Get(key);
}

std::string TavikTexts::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    Engine::StringTable::EnsureLoaded(AssetPath);
    return Engine::StringTable::Format(key, args);
}

}  // namespace TavikSdk::Internal::Utilities
