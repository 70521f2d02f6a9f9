/*
 * Moves remote parameters from Firebase into the preferences, with the table from
 * TavikRemoteParameters::Parameters() driving both directions. InitializeRemoteConfig turns the
 * table into defaults and returns a fetch for FirebaseManager to poll. After activation
 * FirebaseManager calls SaveRemoteConfigs, which picks a save method by the type of each default.
 * Those methods leave a parameter alone when it is overridden for QA. The instance id token takes
 * a separate path to the clipboard.
 */
#include "sdk/analytics/RemoteConfigManager.h"

#include <fmt/format.h>

#include "platform/app/Clipboard.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "platform/services/RemoteConfig.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Managers {
namespace {

using Api::AbTesting::TavikRemoteParameters;
using Engine::Preferences;
using Engine::Services::RemoteConfig;
using Utilities::TavikUtilities;

// Writers go through this one mapping, so a value lands under the key that TavikRemoteParameters
// defines for it.
std::string Key(const std::string& name) {
    return TavikRemoteParameters::PreferenceKey(name);
}

}  // namespace

void RemoteConfigManager::Initialize(FirebaseManager* manager, bool debug) {
    firebaseManager = manager;
    isDebug = debug;
}

std::shared_ptr<Engine::Services::RemoteFetch> RemoteConfigManager::InitializeRemoteConfig() {
    TavikUtilities::Print("FIREBASE Initializing RemoteConfig.");
    // std::visit hands over the alternative each parameter holds, so a bool default stays a bool
    // and an int stays an int.
    std::vector<std::pair<std::string, RemoteConfig::Default>> defaults;
    // The name is passed in rather than captured: clang 14 (the fuzz build) cannot capture a structured binding.
    for (const auto& [name, value] : TavikRemoteParameters::Parameters())
        std::visit([&defaults, &key = name](const auto& v) { defaults.emplace_back(key, RemoteConfig::Default(v)); },
                   value);
    // Defaults are in place before the fetch starts, so a parameter the server does not send still
    // has a value to read.
    RemoteConfig::SetDefaults(std::move(defaults));
    // A cache expiry of zero: always from the server.
    return RemoteConfig::FetchAsync();
}

void RemoteConfigManager::SaveRemoteConfigs() {
    TavikUtilities::Print("FIREBASE Remote values will now be saved to the preferences.");
    // The default's type decides how the fetched value is read and stored: a parameter whose
    // default is the int 3 is read with AsLong and saved with SetInt. Changing a default's type
    // therefore changes the stored type as well.
    for (const auto& [name, value] : TavikRemoteParameters::Parameters()) {
        if (std::holds_alternative<std::string>(value))
            SaveStringParameterValue(name);
        else if (std::holds_alternative<bool>(value))
            SaveBoolParameterValue(name);
        else if (std::holds_alternative<int>(value))
            SaveIntParameterValue(name);
        else if (std::holds_alternative<float>(value))
            SaveDoubleParameterValue(name);
    }
}

void RemoteConfigManager::SaveStringParameterValue(const std::string& name) {
    // A value given for this run on the command line wins over the fetched one.
    if (TavikRemoteParameters::IsOverriddenForQa(name)) return;
    const std::string value = RemoteConfig::GetValue(name).AsString();
    Preferences::SetString(Key(name), value);
    TavikUtilities::Print("FIREBASE String Saved " + name + " as " + value);
}

void RemoteConfigManager::SaveBoolParameterValue(const std::string& name) {
    if (TavikRemoteParameters::IsOverriddenForQa(name)) return;
    const bool value = RemoteConfig::GetValue(name).AsBool();
    // Stored as 1 or 0 through the integer setter, so a reader has to use the integer getter.
    Preferences::SetInt(Key(name), value ? 1 : 0);
    TavikUtilities::Print("FIREBASE Bool Saved " + name + " as " + (value ? "True" : "False"));
}

void RemoteConfigManager::SaveIntParameterValue(const std::string& name) {
    if (TavikRemoteParameters::IsOverriddenForQa(name)) return;
    const int64_t value = RemoteConfig::GetValue(name).AsLong();
    // The remote value arrives as 64 bits and is narrowed, so the parameter must stay within int
    // range. The log line shows it before narrowing.
    Preferences::SetInt(Key(name), static_cast<int>(value));
    TavikUtilities::Print("FIREBASE Int Saved " + name + " as " + std::to_string(value));
}

void RemoteConfigManager::SaveDoubleParameterValue(const std::string& name) {
    if (TavikRemoteParameters::IsOverriddenForQa(name)) return;
    const double value = RemoteConfig::GetValue(name).AsDouble();
    // Narrowed to float, which keeps about seven significant digits: 0.123456789 is stored as
    // roughly 0.12345679, while the log line shows the double.
    Preferences::SetFloat(Key(name), static_cast<float>(value));
    TavikUtilities::Print(fmt::format("FIREBASE Double Saved {} as {}", name, value));
}

void RemoteConfigManager::SaveLongParameterValue(const std::string& name) {
    if (TavikRemoteParameters::IsOverriddenForQa(name)) return;
    const int64_t value = RemoteConfig::GetValue(name).AsLong();
    Preferences::SetFloat(Key(name), static_cast<float>(value));
    TavikUtilities::Print("FIREBASE Long Saved " + name + " as " + std::to_string(value));
}

void RemoteConfigManager::PrintRemoteConfigs() {
    std::string line = "FIREBASE ";
    // Each value is read as text whatever its type, so one loop covers the whole table. It shows
    // what remote configuration holds, not what the preferences hold.
    for (const auto& [name, value] : TavikRemoteParameters::Parameters())
        line += " | " + name + ": " + RemoteConfig::GetValue(name).AsString();
    TavikUtilities::Print(line);
}

// The token is for registering a test device: it goes to the clipboard, never into the log.
void RemoteConfigManager::PrintDeviceInstanceId() {
    const std::string token = RemoteConfig::GetInstanceIdToken();
    // An empty token counts as failure and returns before the clipboard is touched, so its
    // previous content survives.
    if (token.empty()) {
        Engine::Log::Info("FIREBASE Instance ID Token FAILED!");
        return;
    }
    Engine::Clipboard::Set(token);
    Engine::Log::Info("FIREBASE Instance ID Token copied to the clipboard");
}

}  // namespace TavikSdk::Internal::Managers
