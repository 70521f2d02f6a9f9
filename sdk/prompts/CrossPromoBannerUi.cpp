/*
 * Builds and runs a small tappable advert inside the game scene. Build lays out the object tree
 * with its container inactive, Initialize supplies the link and the clip, and Show and Hide switch
 * just that container while the root stays as it is. A tap stores a flag in the preferences, hides
 * the banner and opens the link. CanShow reads that flag, but Show does not, so a caller has to
 * ask CanShow first.
 */
#include "sdk/prompts/CrossPromoBannerUi.h"

#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClipPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/PromptEvents.h"
#include "sdk/prompts/PromptKit.h"

namespace TavikSdk::Internal::Ui {

using Engine::Preferences;

// Lets the base class append its vertices, then turns those about the origin of the mesh
// coordinates.
void RotatingImage::PopulateMesh(Engine::UiMesh& mesh, const Engine::UiRect& rect,
                                 const Engine::UiMeshContext& context) {
    // The mesh may already hold vertices from elsewhere; starting at this index leaves them
    // unturned.
    const size_t first = mesh.vertices.size();
    Image::PopulateMesh(mesh, rect, context);
    const glm::quat q = transform().localRotation;
    // The z turn of the rotation; the shine only ever turns about z.
    const float angle = 2.0f * std::atan2(q.z, q.w);
    // A quarter turn has z and w both about 0.707, so atan2 gives 45 degrees, doubled to 90; c is
    // then 0 and s is 1, and the point (1, 0) moves to (0, 1).
    const float c = std::cos(angle), s = std::sin(angle);
    for (size_t i = first; i < mesh.vertices.size(); ++i) {
        glm::vec2& p = mesh.vertices[i].position;
        // The right side is worked out in full before the assignment, so both terms use the old x
        // and y.
        p = {c * p.x - s * p.y, s * p.x + c * p.y};
    }
}

Engine::VideoClipPtr LoadPromoClip(const std::string& assetPath) {
    static std::map<std::string, Engine::VideoClipPtr> loaded;
    if (assetPath.empty()) return nullptr;
    if (auto it = loaded.find(assetPath); it != loaded.end()) return it->second;
    auto clip = Engine::VideoClip::Load(assetPath);
    if (!clip) Engine::Log::Error("{}Cross promo clip: {}", Utilities::TavikConstants::TavikTag, clip.error());
    Engine::VideoClipPtr result = clip ? *clip : nullptr;
    // A failed load is stored as null too, so a bad path is logged once and not tried again during
    // this run.
    loaded[assetPath] = result;
    return result;
}

// Call it before Show, which plays whatever clip the player holds. The address is read at the
// moment of the tap, so a later call replaces it.
void CrossPromoBannerUi::Initialize(const std::string& address, const std::string& clipPath) {
    url = address;
    if (videoPlayer) videoPlayer->SetClip(LoadPromoClip(clipPath));
}

void CrossPromoBannerUi::Show() {
    if (!containerRt) return;
    // Read before the container is switched on, so a repeated Show restarts the clip and shine but
    // sends no second event.
    const bool wasShown = isShown();
    containerRt->gameObject().SetActive(true);
    if (videoPlayer) videoPlayer->Play();
    // A second Show must not stack a second shine tween on the first.
    shineTween.Kill();
    if (shineImage) {
        Engine::Transform& shine = shineImage->transform();
        shine.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // Incremental loops carry on from the last end value: -6, -12, -18 and so on, one step per
        // 0.1 s. Linear easing keeps the speed even across the joins.
        shineTween = Engine::Tweens::LocalRotate(shine, rotateSpeed, rotateDuration)
                         .SetEase(Engine::Ease::Linear)
                         .SetLoops(-1, Engine::LoopType::Incremental);
    }
    if (!wasShown) Api::PromptEvents::Emit("cross_promo_banner", "shown");
}

// May be called repeatedly: the event goes out just when the container was on. The shine tween
// loops without end, so it has to be killed here.
void CrossPromoBannerUi::Hide() {
    shineTween.Kill();
    if (videoPlayer) videoPlayer->Stop();
    if (!containerRt) return;
    const bool wasShown = isShown();
    containerRt->gameObject().SetActive(false);
    if (wasShown) Api::PromptEvents::Emit("cross_promo_banner", "hidden");
}

bool CrossPromoBannerUi::isShown() const {
    // Looks at the container's own flag, not its parents', so it still says true while the root is
    // being disabled and Hide can report that.
    return containerRt && containerRt->gameObject().activeSelf();
}

bool CrossPromoBannerUi::CanShow() const {
    return !IsCrossPromoBannerTapped();
}

void CrossPromoBannerUi::CrossPromoButtonTapped() {
    if (Api::Tavik* tavik = Api::Tavik::Instance()) tavik->LogCrossPromoClicked("Banner");
    // Stored before the link opens, so CanShow already says no if the player leaves the game for
    // it.
    SetCrossPromoBannerTapped();
    Api::PromptEvents::Emit("cross_promo_banner", "tapped", {{"url", url}});
    Hide();
    OpenUrl(url);
}

void CrossPromoBannerUi::OnDisable() {
    Hide();
}

bool CrossPromoBannerUi::IsCrossPromoBannerTapped() {
    return Preferences::GetInt(CrossPromoBannerTappedKey, 0) == 1;
}

void CrossPromoBannerUi::SetCrossPromoBannerTapped() {
    Preferences::SetInt(CrossPromoBannerTappedKey, 1);
}

void CrossPromoBannerUi::OpenUrl(const std::string& address) {
    if (!address.empty()) Utilities::TavikUtilities::OpenUrl(address);
}

void CrossPromoBannerUi::DebugShow() {
    Show();
}

void CrossPromoBannerUi::DebugHide() {
    Hide();
}

CrossPromoBannerUi& CrossPromoBannerUi::Build() {
    Engine::GameObject& root = *Engine::GameObject::Create(ObjectName);
    PromptRoot(root, PromptSortingOrder::CrossPromoBanner, true);
    auto& banner = *root.AddComponent<CrossPromoBannerUi>();
    // Right-hand side, level with the settings gear on the left, clear of the start button below.
    Engine::RectTransform& container =
        Box("Container", root.transform(), {1.0f, 0.5f}, {-170.0f, -40.0f}, {250.0f, 300.0f});
    banner.containerRt = &container;

    Engine::RectTransform& shineBox = Box("Shine", container.transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {420.0f, 420.0f});
    auto& shine = *shineBox.gameObject().AddComponent<RotatingImage>();
    shine.sprite = PromptArt::Shine();
    shine.raycastTarget = false;
    banner.shineImage = &shine;

    Engine::Image& frame = Card("Frame", container.transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {236.0f, 236.0f},
                                PromptPalette::Accent, 40, 10);
    Engine::RectTransform& videoBox = FullBox("Video", frame.transform());
    videoBox.sizeDelta = {-36.0f, -36.0f};
    auto& video = *videoBox.gameObject().AddComponent<Engine::Image>();
    // The clip lets touches through to the frame beneath, which carries the button.
    video.raycastTarget = false;
    auto& player = *videoBox.gameObject().AddComponent<Engine::ClipPlayer>();
    banner.videoPlayer = &player;
    auto& button = *frame.gameObject().AddComponent<Engine::Button>();
    // The listener holds a checked reference, so a tap after the banner is gone does nothing.
    Engine::Ref<CrossPromoBannerUi> self = &banner;
    button.onClick.AddListener([self] {
        if (self) self->CrossPromoButtonTapped();
    });

    Engine::Image& badge = Card("Badge", container.transform(), {0.5f, 0.0f}, {0.0f, 20.0f}, {220.0f, 76.0f},
                                PromptPalette::Play, 38, 8);
    badge.raycastTarget = false;
    Label("Text", badge.transform(), Utilities::TavikTexts::Get("tavik.crosspromo.play"), 44,
          PromptPalette::White);

    container.gameObject().SetActive(false);
    return banner;
}

}  // namespace TavikSdk::Internal::Ui
