#include "game/presentation/SettingsUi.h"

#include "platform/data/Preferences.h"

namespace Core::Ui {
namespace {

bool IsMuted(std::string_view key) {
    return Engine::Preferences::GetInt(key, 0) == 1;
}

void Toggle(std::string_view key) {
    Engine::Preferences::SetInt(key, IsMuted(key) ? 0 : 1);
}

}  // namespace

bool SettingsUi::IsHapticMuted() {
    return IsMuted(MuteHapticKey);
}
bool SettingsUi::IsMusicMuted() {
    return IsMuted(MuteMusicKey);
}
bool SettingsUi::IsSoundsMuted() {
    return IsMuted(MuteSoundsKey);
}

void SettingsUi::ChangeHapticMuteStatus() {
    Toggle(MuteHapticKey);
}
void SettingsUi::ChangeMusicMuteStatus() {
    Toggle(MuteMusicKey);
}
void SettingsUi::ChangeSoundsMuteStatus() {
    Toggle(MuteSoundsKey);
}

}  // namespace Core::Ui
