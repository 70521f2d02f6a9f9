/*
 * Builds the splash and loading scenes in code and runs the controllers that lead through them.
 * RegisterStartupScenes gives the world one builder per scene; each builder ends by adding its
 * controller and handing it the image to animate. The splash waits, fades its logo and loads the
 * scene in sceneName. The loading controller runs a bar tween and an asynchronous load side by
 * side, and lets the next scene activate once the bar is full and the SDK is ready.
 */
#include "sdk/core/StartupScenes.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/OverlayKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/prompts/PromptKit.h"

namespace TavikSdk::Api {

using namespace Engine;
using namespace Engine::OverlayKit;

namespace {

constexpr Color Night{0.09f, 0.06f, 0.16f, 1.0f};
constexpr Color Violet{0.42f, 0.24f, 0.94f, 1.0f};
constexpr Color Pink{1.0f, 0.31f, 0.60f, 1.0f};
constexpr Color Gold{1.0f, 0.80f, 0.22f, 1.0f};

void BuildSplashScene(Scene&) {
    Canvas& canvas = RootCanvas("SplashCanvas", 0, false);
    Transform& root = canvas.transform();
    Solid("Background", root, Night).raycastTarget = false;
    // The publisher's mark: a gem of three turned squares over the name.
    GameObject& logo = Box("Logo", root, {0.5f, 0.55f}, {0.0f, 0.0f}, {800.0f, 800.0f}).gameObject();
    // The group sits on the logo's own object, so one alpha fades the gem and both lines of text
    // together.
    logo.AddComponent<CanvasGroup>()->interactable = false;
    // Invisible and not a click target; it gives SplashController an image on the logo object,
    // from which it reaches the CanvasGroup.
    Image& tint = *logo.AddComponent<Image>();
    tint.color = Color::Clear();
    tint.raycastTarget = false;
    const Color colors[] = {Violet, Pink, Gold};
    for (int i = 0; i < 3; ++i) {
        // The squares shrink as they stack: 300, 230, then 160 units, so each later one leaves a
        // rim of the one before.
        const float size = 300.0f - 70.0f * static_cast<float>(i);
        Image& square = Rounded("Gem" + std::to_string(i), logo.transform(), {0.5f, 0.5f}, {0.0f, 120.0f},
                                {size, size}, colors[i], 40);
        square.raycastTarget = false;
        square.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    }
    Box("Name", logo.transform(), {0.5f, 0.5f}, {0.0f, -200.0f}, {800.0f, 160.0f});
    // Find looks up the box created just above by its name, and the result is dereferenced
    // unchecked, so the two names must stay equal.
    Label("Text", *logo.transform().Find("Name"), Internal::Utilities::TavikTexts::Get("tavik.splash.name"),
          150, Color::White())
        .raycastTarget = false;
    Box("Games", logo.transform(), {0.5f, 0.5f}, {0.0f, -320.0f}, {800.0f, 80.0f});
    Label("Text", *logo.transform().Find("Games"), Internal::Utilities::TavikTexts::Get("tavik.splash.games"),
          56, Gold)
        .raycastTarget = false;
    auto& splash = *canvas.gameObject().AddComponent<SplashController>();
    splash.logoImage = &tint;
}

void BuildLoadingScene(Scene&) {
    Canvas& canvas = RootCanvas("LoadingCanvas", 0, false);
    Transform& root = canvas.transform();
    Solid("Background", root, Violet).raycastTarget = false;
    Image& glow = *Box("Glow", root, {0.5f, 0.6f}, {0.0f, 0.0f}, {900.0f, 900.0f}).gameObject().AddComponent<Image>();
    glow.sprite = UiSprites::Circle(256, Color(1.0f, 0.55f, 0.80f, 0.35f));
    glow.raycastTarget = false;
    Box("Title", root, {0.5f, 0.6f}, {0.0f, 60.0f}, {1000.0f, 200.0f});
    // Used when there is no Tavik instance or its configuration has an empty app name.
    std::string title = "RUNWAY RIVALS";
    if (Tavik* tavik = Tavik::Instance(); tavik && !tavik->Config().appName.empty())
        title = Text::ToUpperInvariant(tavik->Config().appName);
    Text& name = Label("Text", *root.Find("Title"), title, 120, Color::White());
    name.raycastTarget = false;
    name.fromData = true;  // the app's name from the SDK configuration
    Box("Subtitle", root, {0.5f, 0.6f}, {0.0f, -70.0f}, {1000.0f, 80.0f});
    Label("Text", *root.Find("Subtitle"), Internal::Utilities::TavikTexts::Get("tavik.loading.subtitle"), 54,
          Gold, false)
        .raycastTarget = false;
    Image& track = Rounded("Track", root, {0.5f, 0.22f}, {0.0f, 0.0f}, {760.0f, 70.0f}, Color(0.0f, 0.0f, 0.0f, 0.3f),
                           35, 6, Color::White());
    track.raycastTarget = false;
    // Smaller than the track, 730 by 44 inside 760 by 70, so the track's edge stays visible around
    // the fill.
    Image& bar = *Box("Bar", track.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {730.0f, 44.0f})
                      .gameObject()
                      .AddComponent<Image>();
    bar.color = Gold;
    // Filled mode makes the fill amount decide how much of the bar is drawn; LoadingController
    // animates that amount from 0 to 1.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    Box("Loading", root, {0.5f, 0.22f}, {0.0f, -90.0f}, {760.0f, 70.0f});
    Label("Text", *root.Find("Loading"), Internal::Utilities::TavikTexts::Get("tavik.loading.text"), 44,
          Color::White(), false)
        .raycastTarget = false;
    auto& loading = *canvas.gameObject().AddComponent<LoadingController>();
    // LoadingController::Start reads this field, so it must be set before Start runs.
    loading.loadingSlider = &bar;
}

}  // namespace

// The preload target comes from the Tavik instance, so that instance has to exist before this
// call; without it only the two scenes are registered.
void RegisterStartupScenes(World& world) {
    world.RegisterScene(SplashSceneName, BuildSplashScene);
    world.RegisterScene(LoadingSceneName, BuildLoadingScene);
    // The cross-promotion banner's picture, which the game scene shows with its menu: painted while the bar
    // fills rather than in the frame the game appears, a band of it a frame.
    if (Tavik* tavik = Tavik::Instance())
        for (int band = 0; band < Internal::Ui::PromptArt::ShineBands; ++band)
            world.RegisterScenePreload(tavik->GetNextSceneName(), [] { Internal::Ui::PromptArt::PaintShineBand(); });
}

// ---- splash ----

void SplashController::Start() {
    StartRoutine(WaitAndLoadNextScene());
}

Routine SplashController::WaitAndLoadNextScene() {
    // The fade is part of the total: a wait of 3 s with a fade of 0.5 s would hold the logo for
    // 2.5 s, then fade it. fadeDuration should therefore not exceed waitDuration.
    co_await WaitForSeconds(waitDuration - fadeDuration);
    if (logoImage) {
        CanvasGroup* group = logoImage->GetComponent<CanvasGroup>();
        // The tween's lambdas keep a Ref and test it on each use, since the logo can be destroyed
        // while the fade is running.
        Ref<CanvasGroup> fading = group;
        if (fading)
            Tweens::To(
                fading, [fading] { return fading ? fading->alpha : 0.0f; },
                [fading](float a) {
                    if (fading) fading->alpha = a;
                },
                0.0f, fadeDuration)
                .SetEase(Ease::InSine);
    }
    // Waited even without a logo, so the scene changes after the same time either way.
    co_await WaitForSeconds(fadeDuration);
    SceneManager::LoadScene(sceneName);
}

// ---- loading ----

void LoadingController::Start() {
    Tavik* tavik = Tavik::Instance();
    if (tavik) tavik->SaveGameLoadingStartTimestamp();
    // Without a Tavik instance the bar takes 2 s and leads to the scene named Game.
    Initialize(tavik ? tavik->GetLoadingWaitDuration() : 2.0f, tavik ? tavik->GetNextSceneName() : "Game");
}

void LoadingController::OnDisable() {
    // Stops the bar's tween from running on after the controller is disabled.
    fillAmountTween.Kill();
}

void LoadingController::Initialize(float waitDuration, const std::string& nextSceneName) {
    // The tween can outlive both objects, so its lambdas hold Refs and check them instead of using
    // raw pointers.
    Ref<Image> slider = loadingSlider;
    Ref<LoadingController> self = this;
    if (slider) slider->SetFillAmount(0.0f);
    fillAmountTween = Tweens::To(
                          slider, [slider] { return slider ? slider->fillAmount() : 0.0f; },
                          [slider](float f) {
                              if (slider) slider->SetFillAmount(f);
                          },
                          1.0f, waitDuration)
                          .SetEase(Ease::InSine)
                          .OnComplete([self] {
                              if (self) self->sliderCompleted = true;
                          });
    // With no bar to fill, its part of the wait counts as done at once.
    if (!slider) sliderCompleted = true;
    StartRoutine(LoadAsynchronous(nextSceneName));
}

// The name is taken by value because the coroutine outlives the call: Start may pass a temporary
// string, and a reference to it would dangle after the first suspension.
Routine LoadingController::LoadAsynchronous(std::string scene) {
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(scene);
    // Holds the loaded scene back, so a fast load cannot cut the bar short.
    operation->allowSceneActivation = false;
    // Looked at once each frame has been drawn: the frame whose tweens fill the bar shows it full, and the
    // next scene is built at the end of that same frame.
    while (!operation->isDone()) {
        co_await EndOfFrame();
        Tavik* tavik = Tavik::Instance();
        // Both conditions are looked at again each frame, so the slower of the bar and the SDK
        // sets the moment; the loop then runs on until the load is done.
        if (sliderCompleted && tavik && tavik->IsTavikReady()) operation->allowSceneActivation = true;
    }
}

}  // namespace TavikSdk::Api
