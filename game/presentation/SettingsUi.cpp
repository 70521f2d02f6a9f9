/*
 * Runs the settings popup: enabling its object starts the opening animation and sets the three off
 * markers from the stored preferences. A toggle button flips its preference first and then redraws
 * its marker from it. No copy of the switches is kept here, so the static queries see a flip at
 * once. Closing plays the animations the other way, and the end of the panel's scale tween
 * deactivates the object.
 */
#include "game/presentation/SettingsUi.h"

#include "game/presentation/AudioManager.h"
#include "platform/app/Url.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/data/Preferences.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Core::Ui {
namespace {

bool IsMuted(std::string_view key) {
    return Engine::Preferences::GetInt(key, 0) == 1;
}

// Whatever is stored ends up as 0 or 1: a stray 2 reads as on, so the first flip writes 1.
void Toggle(std::string_view key) {
    Engine::Preferences::SetInt(key, IsMuted(key) ? 0 : 1);
}

void ShowMarker(const Engine::Ref<Engine::Image>& marker, bool shown) {
    if (Engine::Image* image = marker.Get()) image->gameObject().SetActive(shown);
}

// The group is given as the tween's target, the same handle the open and close code passes to
// Kill. The lambdas hold their own copy of it, so they don't depend on the caller's reference.
Engine::Tween FadeAlpha(const Engine::Ref<Engine::CanvasGroup>& group, float alpha, float duration) {
    return Engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

Engine::Tween FadeImage(const Engine::Ref<Engine::Image>& image, float alpha, float duration) {
    return Engine::Tweens::To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha, duration);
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

void SettingsUi::OnEnable() {
    OpenSettingsPanel();
    SetHapticUi();
    SetMusicUi();
    SetSoundsUi();
}

void SettingsUi::OpenSettingsPanel() {
    if (useCanvasGroup && canvasGroup) {
        // A fade still running from a close would otherwise keep writing the same alpha as the new
        // one.
        Engine::Tweens::Kill(canvasGroup);
        canvasGroup->alpha = canvasGroupFadeInStartAlpha;
        // Input stays off until the fade completes, so a tap can't reach a half-open popup.
        canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
        Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
        FadeAlpha(group, 1.0f, openAnimationDuration).OnComplete([group] {
            group->interactable = group->blocksRaycasts = true;
        });
    }
    if (backgroundImage) {
        Engine::Tweens::Kill(backgroundImage);
        backgroundImage->color = Engine::Color(0.0f, 0.0f, 0.0f, fadeInStartValue);
        FadeImage(backgroundImage, fadeInEndValue, openAnimationDuration);
    }
    if (Engine::RectTransform* panel = settingsRectTransform.Get()) {
        // Without this, a close still in progress would go on shrinking the panel and then
        // deactivate the popup that has just been reopened.
        Engine::Tweens::Kill(Engine::Ref<Engine::Transform>(&panel->transform()));
        panel->transform().localScale = glm::vec3(openAnimationStartSize);
        Engine::Tweens::Scale(panel->transform(), 1.0f, openAnimationDuration).SetEase(openAnimationEase);
    }
}

void SettingsUi::CloseSettingsPanel() {
    if (useCanvasGroup && canvasGroup) {
        Engine::Tweens::Kill(canvasGroup);
        // Starts from the fully open look even if the opening was cut short, so alpha jumps to 1
        // before it fades.
        canvasGroup->alpha = 1.0f;
        // Switched off at once, so no button can be tapped a second time while the popup fades
        // out.
        canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
        FadeAlpha(canvasGroup, canvasGroupFadeOutEndAlpha, closeAnimationDuration);
    }
    if (backgroundImage) {
        Engine::Tweens::Kill(backgroundImage);
        backgroundImage->color = Engine::Color(0.0f, 0.0f, 0.0f, fadeOutStartValue);
        FadeImage(backgroundImage, fadeOutEndValue, closeAnimationDuration);
    }
    // The callback runs after this method has returned, so it holds a reference it can test in
    // case the object has been destroyed by then.
    Engine::Ref<Engine::GameObject> self = &gameObject();
    if (Engine::RectTransform* panel = settingsRectTransform.Get()) {
        Engine::Tweens::Kill(Engine::Ref<Engine::Transform>(&panel->transform()));
        panel->transform().localScale = glm::vec3(1.0f);
        Engine::Tweens::Scale(panel->transform(), closeAnimationEndSize, closeAnimationDuration)
            .SetEase(closeAnimationEase)
            .OnComplete([self] {
                if (self) self->SetActive(false);
            });
    } else {
        // With no panel there is no scale tween to wait for, so the popup goes at once.
        gameObject().SetActive(false);
    }
}

void SettingsUi::SetHapticUi() {
    ShowMarker(hapticOffImage, IsHapticMuted());
}

void SettingsUi::SetMusicUi() {
    ShowMarker(musicOffImage, IsMusicMuted());
}

void SettingsUi::SetSoundsUi() {
    ShowMarker(soundOffImage, IsSoundsMuted());
}

void SettingsUi::HapticButtonTapped() {
    ChangeHapticMuteStatus();
    SetHapticUi();
}

void SettingsUi::MusicButtonTapped() {
    ChangeMusicMuteStatus();
    SetMusicUi();
    // Told after the flip is stored, so IsMusicMuted already gives the new value during this call.
    // Sounds need no such call because their switch is asked before each one.
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->MusicStatusChanged();
}

void SettingsUi::SoundsButtonTapped() {
    ChangeSoundsMuteStatus();
    SetSoundsUi();
}

void SettingsUi::PrivacyPolicyButtonTapped() {
    // The opener allows only web addresses and starts the browser without a shell.
    if (!Engine::OpenURL(privacyPolicyURL))
        Engine::Log::Warning("Settings: could not open the privacy policy at {}", privacyPolicyURL);
}

void SettingsUi::ExitButtonTapped() {
    CloseSettingsPanel();
}

}  // namespace Core::Ui
