/*
 * Answers recording queries and toggles the branding overlay by switching its container on and
 * off. The component itself stays active when hidden, so a later Show still works. Each scene
 * reference is tested before use, so an overlay with unassigned parts skips those steps.
 */
#include "sdk/ads/ScreenRecording.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Api {

void ScreenRecordingController::CheckScreenRecording(std::function<void(bool)> callback) {
    // The answer arrives inside this call, and callbackAction is left alone.
    if (callback) callback(false);
}

// The match is case-sensitive: "True" or "1" is reported as false.
void ScreenRecordingController::ScreenRecordingCallback(const std::string& msg) {
    if (callbackAction) callbackAction(msg == "true");
    Internal::Utilities::TavikUtilities::Print("is screen recording? " + msg);
}

void BrandingOnRecordUi::Awake() {
    Hide();
}

// Without this, an overlay disabled while showing would reappear as soon as it was enabled again.
void BrandingOnRecordUi::OnDisable() {
    Hide();
}

void BrandingOnRecordUi::Initialize(Engine::SpritePtr sprite, const std::string& title) {
    if (appIcon) appIcon->sprite = std::move(sprite);
    if (appName) appName->text = title;
}

void BrandingOnRecordUi::Show() {
    if (container) container->SetActive(true);
}

void BrandingOnRecordUi::Hide() {
    if (container) container->SetActive(false);
}

void BrandingOnRecordUi::DebugInitialize() {
    Initialize(debugImage, debugAppName);
}

void BrandingOnRecordUi::DebugShow() {
    Show();
}

void BrandingOnRecordUi::DebugHide() {
    Hide();
}

bool BrandingOnRecordUi::IsShown() const {
    // This can be false right after Show, because activeInHierarchy also needs the container's
    // parents to be active.
    return container && container->activeInHierarchy();
}

}  // namespace TavikSdk::Api
