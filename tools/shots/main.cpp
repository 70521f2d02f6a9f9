// `rr-shots OUTDIR [en|zh]`: the shop's screens in a real window (run it under xvfb-run -a), driven through
// the same calls the buttons make, with a fresh record in a temporary data folder; one PNG per screen for the
// README. Given a language, the screens are in it, and the SDK's dialogs, toasts and the ad network's video
// follow (sdk-*.png), to see every text of both tables on screen.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "game/content/scene/GameScene.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/levelend/RareItemUI.h"
#include "game/presentation/SettingsUi.h"
#include "game/runway/PlatformManager.h"
#include "game/shop/NameChangeUI.h"
#include "game/shop/ShopInstructionUI.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabSO.h"
#include "platform/app/Application.h"
#include "platform/app/MainLoop.h"
#include "platform/app/Screen.h"
#include "platform/app/Screenshot.h"
#include "platform/app/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Preferences.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UiSystem.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/prompts/GdprUi.h"

using namespace Engine;

namespace {

// Builds a complete game world around a real window, then walks it through a fixed script: call
// what a button would call, run some frames so the screen settles, capture. The steps share one
// world and one saved record, so each starts from the state the previous one left, and moving or
// dropping a step changes the later pictures. The shop, settings, rare offer and runway come
// first; the SDK screens follow only when a language is given. A failed capture doesn't end the
// run but makes the result 1.
int Run(const std::filesystem::path& out, std::optional<Language> language) {
    std::filesystem::create_directories(out);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "rr-shots-data";
    // Whatever an earlier run saved is deleted before the data path is set, so old progress can't
    // leak into the pictures.
    std::filesystem::remove_all(data);
    Application::SetDataPath(data);
    Log::Init(data);
    Preferences::UseInMemory();
    // A fixed seed makes the draws taken from Random repeat from run to run.
    Random::Seed(7);
    if (auto cipher = OVRA::Utils::Hasher::EnsureSettings(); !cipher) return 1;
    Window window;
    if (auto opened = window.Open(540, 960, "rr-shots"); !opened) {
        std::fprintf(stderr, "rr-shots: %s (run it under xvfb-run -a)\n", opened.error().c_str());
        return 1;
    }
    Application::SetHeadless(false);
    World world(std::make_unique<SimulatedClock>());
    InstallInputSystem(world);
    InstallUi(world);
    InstallPhysics(world);
    InstallAnimationSystem(world);
    auto backend = window.CreateRenderBackend();
    if (!backend) return 1;
    // The callback looks up the current UiSystem each time it is called instead of keeping a
    // pointer, and gives null when there is none.
    InstallRenderSystem(world, std::move(backend).value(), [] {
        UiSystem* ui = UiSystem::current();
        return ui ? &ui->DrawList() : nullptr;
    });
    // Set before the SDK object and the scene are created, so texts they look up while being built
    // are already in this language.
    if (language) StringTable::SetLanguage(*language);
    // Stays null without a language or when the settings don't load; the rewarded video step at
    // the end is then skipped.
    Services::LocalMediationNetwork* network = nullptr;
    if (language)
        if (auto loaded = Services::AdNetworkSettings::Load()) {
            Services::AdNetworkSettings settings = loaded.value();
            settings.banner = settings.interstitial = settings.rewarded = {1.0f, 0.5f};
            settings.displayFailure = 0.0f;
            settings.region = "none";
            network = &Services::LocalMediationNetwork::Install(settings, 7);
        }
    TavikSdk::Api::CreateTavikObject();
    Core::Content::RegisterGameScenes(world);
    // The index is looked up by name, so the scenes must be registered first.
    world.LoadSceneNow(world.SceneIndex(Core::Content::GameSceneName));

    // Counts 60 frames to the second and drops any fraction of a frame: 0.5 gives 30 frames.
    // Nothing on screen moves between calls to this, so a capture shows the state after the last
    // frame run here.
    auto advance = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            window.PumpEvents();
            world.Frame();
        }
    };
    int failures = 0;
    auto shot = [&](const char* name) {
        if (Status s = Screenshot::CaptureToFile(out / name); !s) {
            std::fprintf(stderr, "rr-shots: %s\n", s.error().c_str());
            ++failures;
        } else {
            std::printf("rr-shots: %s\n", (out / name).string().c_str());
        }
    };
    advance(1.0f);
    auto* canvases = Core::Managers::CanvasManager::Instance();
    auto* shop = canvases->shopUIController.Get();
    // The record is new, so gems are added before the unlock button is pressed.
    Core::Managers::DataManager::Instance()->GemEarned(2300);

    // Tab 0 while the random unlock runs.
    canvases->ShopButtonClicked();
    advance(1.0f);
    if (shop->shopInstructionUI) shop->shopInstructionUI->CloseInstructionUI();
    advance(0.4f);
    shop->UnlockRandomButtonClicked();
    // Stops while the unlock is still running for the picture; the 3 seconds after the capture let
    // it finish before the tab changes.
    advance(1.6f);
    shot("shop-random-unlock.png");
    advance(3.0f);

    // Tab 1: one gift won and kept with a video (worn), one still waiting for its video.
    shop->KeepInGameItem(102);
    // Comes between the two keep calls so that it completes item 102 and leaves item 100 waiting
    // for its video.
    shop->KeepRewardedCompleted(TavikSdk::Api::Enums::RewardedSource::KeepItShop);
    shop->KeepInGameItem(100);
    shop->UpdateShopUI();
    shop->TopButtonClicked(1);
    advance(1.0f);
    shot("shop-reserved.png");

    // The rename popup, as a tap on the name opens it, with a name typed.
    shop->OpenNameChangeUI();
    advance(0.3f);
    // The popup needs the frames above to open before it can take text. The name mixes Latin and
    // Chinese letters, so both show in one field.
    Input::InjectText("Mia 米娅");
    advance(0.8f);
    shot("name-change.png");
    if (auto* popup = FindObjectOfType<Core::Ui::NameChangeUI>()) popup->SendButton();
    advance(0.6f);

    shop->BackButtonClicked();
    advance(5.0f);
    // Settings with the music off.
    if (GameObject* settings = world.FindGameObject("Canvas/SettingsUi")) {
        settings->SetActive(true);
        advance(0.5f);
        settings->GetComponent<Core::Ui::SettingsUi>()->MusicButtonTapped();
        advance(0.4f);
        shot("settings.png");
        // The second tap turns the music back on, so the setting doesn't carry over into the later
        // steps.
        settings->GetComponent<Core::Ui::SettingsUi>()->MusicButtonTapped();
        settings->GetComponent<Core::Ui::SettingsUi>()->ExitButtonTapped();
        advance(0.5f);
    }

    // The rare item offer for a box touched on the last level.
    Core::Managers::PlatformManager::Instance()->lastSO = shop->GetAvaiableItemForInGame(1);
    canvases->ShowRareUIIfNecessary();
    advance(0.8f);
    shot("rare-offer.png");
    // The offer has to be answered before the start tap below, or it would still be open over the
    // runway.
    canvases->rareItemUI->LoseItButtonClicked();
    advance(0.5f);

    // On the runway with the bought model and the kept effect.
    canvases->TaptoStartClicked();
    advance(4.6f);
    shot("runway-bought-model.png");
    // Without a language the run ends here, with the game's own screens done.
    if (!language) return failures == 0 ? 0 : 1;

    // The SDK's screens over the game, as their owners open them.
    TavikSdk::Api::Tavik& tavik = *TavikSdk::Api::Tavik::Instance();
    tavik.ShowToast(StringTable::Get("facebook.toast.success"), 1.5f);
    advance(0.5f);
    shot("sdk-toast.png");
    // By the next toast 2.5 seconds have run since ShowToast was given 1.5, so the two don't
    // overlap.
    advance(2.0f);
    tavik.ShowNoInternetToast();
    advance(0.5f);
    shot("sdk-toast-no-internet.png");
    advance(3.0f);
    tavik.OpenReviewUi(TavikSdk::Api::Enums::ReviewUiType::ReviewAndFeedback);
    advance(0.6f);
    shot("sdk-review.png");
    // Pressing a star through its onClick moves the review on to the opinion page. If the object
    // isn't found, the press is skipped and the capture still happens.
    if (GameObject* star = world.FindGameObject("ReviewUi(Clone)/Panel/StarPage/Stars/Star2"))
        if (auto* button = star->GetComponent<Button>()) button->onClick.Invoke();
    advance(0.8f);
    shot("sdk-opinion.png");
    // Each SDK screen is destroyed and given a few frames to go before the next opens, so it can't
    // cover the following picture.
    if (GameObject* review = world.FindGameObject("ReviewUi(Clone)")) Destroy(review);
    advance(0.3f);
    auto& consent = TavikSdk::Internal::Ui::GdprUi::Build();
    consent.Initialize(nullptr);
    advance(0.4f);
    shot("sdk-consent.png");
    consent.OnToggleValueChanged(true);
    advance(0.2f);
    shot("sdk-consent-ticked.png");
    // Destroys the object that owns consent, so the reference must not be used after this.
    Destroy(&consent.gameObject());
    advance(0.2f);
    tavik.ShowCrossPromoInterstitialUi({});
    advance(0.6f);
    shot("sdk-cross-promo.png");
    if (GameObject* promo = world.FindGameObject("CrossPromoInterstitialUi(Clone)")) Destroy(promo);
    advance(0.3f);
    // An ad that isn't ready is passed over without counting as a failure.
    if (network && network->IsReady(network->settings.rewardedUnit)) {
        network->Show(network->settings.rewardedUnit);
        advance(2.0f);
        shot("sdk-rewarded.png");
        // The close button is looked up only after the video has run for 2 seconds.
        if (GameObject* close = world.FindGameObject(Services::LocalMediationNetwork::CloseButtonPath))
            if (auto* button = close->GetComponent<Button>()) button->onClick.Invoke();
        advance(0.3f);
        shot("sdk-rewarded-close.png");
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The second argument is read only when there are exactly two. No language is valid when it
    // was left out, but an unknown one, as in "rr-shots out fr", fails the check below and returns
    // 2.
    const auto language = argc == 3 ? StringTable::ParseLanguage(argv[2]) : std::nullopt;
    if (argc < 2 || argc > 3 || (argc == 3 && !language)) {
        std::fprintf(stderr, "usage: rr-shots OUTDIR [en|zh]\n");
        return 2;
    }
    return Run(argv[1], language);
}
