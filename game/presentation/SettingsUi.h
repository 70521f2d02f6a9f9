#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace Core::Ui {

// The settings popup. For now only its stored switches: the audio and haptics services ask these before
// every sound and vibration. 1 = muted; absent or any other value = on.
class SettingsUi : public Engine::Component {
public:
    static constexpr std::string_view MuteHapticKey = "muteHaptic";
    static constexpr std::string_view MuteMusicKey = "muteMusic";
    static constexpr std::string_view MuteSoundsKey = "muteSounds";

    static bool IsHapticMuted();
    static bool IsMusicMuted();
    static bool IsSoundsMuted();

    static void ChangeHapticMuteStatus();
    static void ChangeMusicMuteStatus();
    static void ChangeSoundsMuteStatus();
};

}  // namespace Core::Ui
