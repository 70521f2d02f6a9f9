#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Object.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

namespace Core::Ui {

// The settings popup: haptics, music and sound toggles with their off markers, the privacy link and the
// close button. Also owns the three stored switches that the audio and haptics services ask before every
// sound and vibration. 1 = muted; absent or any other value = on.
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

    // Animation.
    float openAnimationDuration = 0.3f;
    float closeAnimationDuration = 0.2f;
    bool useCanvasGroup = true;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float canvasGroupFadeInStartAlpha = 0.0f;
    float canvasGroupFadeOutEndAlpha = 0.0f;
    Engine::Ref<Engine::Image> backgroundImage;
    float fadeInStartValue = 0.0f;
    float fadeInEndValue = 0.6f;
    float fadeOutStartValue = 0.6f;
    float fadeOutEndValue = 0.0f;
    Engine::Ref<Engine::RectTransform> settingsRectTransform;
    float openAnimationStartSize = 0.5f;
    float closeAnimationEndSize = 0.5f;
    Engine::Ease openAnimationEase = Engine::Ease::OutBack;
    Engine::Ease closeAnimationEase = Engine::Ease::InBack;
    // Toggle visuals: each shows while its switch is muted.
    Engine::Ref<Engine::Image> hapticOffImage;
    Engine::Ref<Engine::Image> musicOffImage;
    Engine::Ref<Engine::Image> soundOffImage;
    std::string privacyPolicyURL = "https://www.example.com/privacy";

    void OnEnable() override;

    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void SetHapticUi();
    void SetMusicUi();
    void SetSoundsUi();
    void HapticButtonTapped();
    void MusicButtonTapped();
    void SoundsButtonTapped();
    void PrivacyPolicyButtonTapped();
    void ExitButtonTapped();
};

}  // namespace Core::Ui
