#include "game/content/scene/GameScene.h"

#include <string>

#include "game/chapters/ChapterManager.h"
#include "game/choice/SelectCombinUI.h"
#include "game/content/characters/CharacterFactory.h"
#include "game/content/stage/CityEnvironments.h"
#include "game/content/screens/GameScreens.h"
#include "game/content/screens/ShopScreens.h"
#include "game/content/art/GameSounds.h"
#include "game/content/stage/PlatformKit.h"
#include "game/content/stage/PodiumKit.h"
#include "game/content/art/ProceduralArt.h"
#include "game/content/art/ProgressArt.h"
#include "game/content/art/ShopArt.h"
#include "game/content/characters/SpeechKit.h"
#include "game/content/stage/RunwayStage.h"
#include "game/content/screens/UiKit.h"
#include "game/content/characters/Wardrobe.h"
#include "game/data/DataManager.h"
#include "game/data/UsernamePool.h"
#include "game/flow/CanvasManager.h"
#include "sdk/prompts/PromptScenes.h"
#include "platform/render/RenderSystem.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/CameraManager.h"
#include "game/runway/CharacterLook.h"
#include "game/shop/ShopUIController.h"
#include "game/runway/GlobalAnimatorTimeController.h"
#include "game/runway/PlatformManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "sdk/ads/ScreenRecording.h"

namespace Core::Content {

using namespace Engine;

namespace {

Transform& Marker(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform().localPosition = position;
    return marker->transform();
}

void SetUpLook() {
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::ambientLight = Color(0.52f, 0.5f, 0.58f);
}

// The camera rig (root → parent → pivot → camera); its manager follows the runway root after every move.
void BuildCameraRig() {
    GameObject& rigObject = *GameObject::Create("CameraManager");
    Transform& parent = Marker("CameraParent", glm::vec3(0.0f), &rigObject.transform());
    Transform& pivot = Marker("CameraPivot", glm::vec3(0.0f), &parent);
    GameObject& cameraObject = *GameObject::Create("Main Camera", &pivot);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = StageLayout::CameraOffset;
    cameraObject.transform().SetLocalEulerAngles({StageLayout::CameraPitch, 0.0f, 0.0f});
    auto& camera = *cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 58.0f;
    camera.farClipPlane = 400.0f;

    auto& cameras = *rigObject.AddComponent<Managers::CameraManager>();
    cameras.cameraParent = &parent;
    cameras.cameraPivot = &pivot;
    cameras.cameraOffset = StageLayout::CameraOffset;
}

Managers::PlayerController& BuildRunwayController() {
    // Slow motion scales the models' animations through it; its registrations are this scene's models.
    GameObject::Create("GlobalAnimatorTimeController")
        ->AddComponent<Managers::GlobalAnimatorTimeController>()
        ->_persistent = false;
    BuildCameraRig();

    GameObject& object = *GameObject::Create("PlayerController");
    auto& controller = *object.AddComponent<Managers::PlayerController>();
    // The runway root carries both models down the runway.
    Transform& root = Marker("Player", glm::vec3(0.0f));

    controller.player = &root;
    controller.myPlayerLobbyTransform = &Marker("MyPlayerLobby", StageLayout::MyPlayerLobby);
    controller.myCharInsTR = &Marker("MyCharInsTR", StageLayout::MyCharacterFront);
    controller.aiCharInsTR = &Marker("AiCharInsTR", StageLayout::AiCharacterFront);
    controller.characterTemplate = CharacterFactory::CharacterTemplate;
    return controller;
}

void BuildPlatformManager() {
    GameObject& object = *GameObject::Create("PlatformManager");
    auto& platforms = *object.AddComponent<Managers::PlatformManager>();
    // Its templates and marker belong to this scene, so it must not outlive it.
    platforms._persistent = false;
    platforms.platformPartNormal = PlatformKit::NormalPart();
    platforms.platformPartLong = PlatformKit::LongPart();
    platforms.platformPartGiftShort = PlatformKit::GiftShort();
    platforms.platformPartGiftLong = PlatformKit::GiftLong();
    platforms.podiumPrefNormal = PodiumKit::PodiumTemplate();
    platforms.podiumPrefLong = PodiumKit::LongPodiumTemplate();
    platforms.normalPlatformPartDistance = PlatformLayout::NormalDistance;
    platforms.longPlatformPartDistance = PlatformLayout::LongDistance;
    platforms.giftPlatformPartDistance = PlatformLayout::GiftDistance;
    platforms.initialPosTR = &Marker("PlatformStart", StageLayout::FirstPlatform);
}

struct PraiseWord {
    const char* key;
    Color color;
};
constexpr PraiseWord PraiseWords[] = {{"praise.perfect", Palette::MenuAccent},
                                      {"praise.gorgeous", Palette::WinAccent},
                                      {"praise.stunning", Palette::GemAccent},
                                      {"praise.so_chic", Palette::LoseAccent}};

std::vector<Managers::LevelManager::FeedbackSpriteSoundSet> FeedbackSets() {
    const auto& clips = GameSounds::FeedbackClips();
    std::vector<Managers::LevelManager::FeedbackSpriteSoundSet> sets;
    for (size_t i = 0; i < std::size(PraiseWords); ++i)
        sets.push_back({ProceduralArt::Praise(StringTable::Get(PraiseWords[i].key), PraiseWords[i].color),
                        clips[i % clips.size()]});
    return sets;
}

// Puts a painted picture on the GPU now, with its mipmaps when the game draws it shrunk (on the stage, or
// small in the interface); nothing where nothing is drawn.
void MakeResident(const Engine::SpritePtr& sprite, bool mipmaps) {
    if (Engine::RenderSystem* render = Engine::RenderSystem::Current(); render && sprite)
        render->backend().MakeResident(sprite->texture, mipmaps);
}

// The pictures and sounds the scene's build and its first level draw, painted while the loading bar fills
// instead of in the frame the game appears: each lands in its maker's cache, which the build then reads.
// Each step is a few milliseconds, so that the bar keeps moving. Those the game's first frame draws are also
// put on the GPU here, mipmaps and all, so that frame finds them uploaded.
void RegisterPreload(World& world) {
    auto add = [&world](std::function<void()> step) {
        world.RegisterScenePreload(GameSceneName, std::move(step));
    };
    add([] { StringTable::EnsureLoaded(StringsTablePath); });
    add([] { GameSounds::Sounds(); });
    for (ClothingType type : {ClothingType::Hair, ClothingType::Dress, ClothingType::Top,
                              ClothingType::Bottom, ClothingType::Shoes, ClothingType::Accessories})
        add([type] { MakeResident(PlatformKit::ClothingIcon(type), true); });
    // The star bursts' three colours, and the level-end banner's.
    for (Color colour : {Palette::WinAccent, Palette::White, Palette::MenuAccent})
        add([colour] { ProceduralArt::Star(colour); });
    add([] { PodiumKit::PerfectFace(); });
    add([] { PodiumKit::NullFace(); });
    add([] { PodiumKit::EmojiBubble(); });
    for (const PraiseWord& word : PraiseWords)
        add([word] { ProceduralArt::Praise(StringTable::Get(word.key), word.color); });
    add([] { ProceduralArt::RivalPortrait(true); });
    add([] { ProceduralArt::RivalPortrait(false); });
    add([] {
        ProceduralArt::DressBadge();
        MakeResident(ProceduralArt::Gem(), true);
    });
    add([] { MakeResident(ShopArt::Gear(), true); });
    for (Color accent : {Palette::MenuAccent, Palette::RevengeAccent})
        add([accent] { MakeResident(SpeechKit::BubbleSprite(accent), true); });
    add([] { MakeResident(ProgressArt::Crown(false), true); });  // the chapter map's levels not yet won
}

}  // namespace

// The app's icon and name in a pill at the top, shown while the screen is being recorded.
void BuildBrandingOnRecordUi() {
    GameObject& root = *GameObject::Create("BrandingOnRecordCanvas");
    root.AddComponent<Canvas>()->sortingOrder = GameScreens::TransitionSortingOrder + 50;
    Group(root, 1.0f, false);  // never takes a press
    auto& branding = *root.AddComponent<TavikSdk::Api::BrandingOnRecordUi>();
    GameObject& container = FullBox("Container", root.transform()).gameObject();
    Image& background = Panel("Background", container.transform(), {0.5f, 1.0f}, {0.0f, -250.0f},
                              {560.0f, 140.0f}, Color(0.1f, 0.07f, 0.18f, 0.7f), 70, 6);
    background.raycastTarget = false;
    Image& icon = Picture("AppIcon", background.transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {104.0f, 104.0f});
    Box("AppName", background.transform(), {0.5f, 0.5f}, {55.0f, 0.0f}, {400.0f, 110.0f});
    Text& name = Label("Text", *background.transform().Find("AppName"), "", 54, Palette::White);
    name.raycastTarget = false;
    name.fromData = true;  // the app's name from the SDK configuration
    branding.container = &container;
    branding.backgroundImage = &background;
    branding.appIcon = &icon;
    branding.appName = &name;
    branding.debugAppName = "Runway Rivals";
    container.SetActive(false);
}

void RegisterGameScenes(World& world) {
    world.RegisterScene(GameSceneName, BuildGameScene);
    RegisterPreload(world);
}

void BuildGameScene(Scene&) {
    // Every screen below takes its texts from it.
    StringTable::EnsureLoaded(StringsTablePath);
    SetUpLook();

    auto& data = *GameObject::Create("DataManager")->AddComponent<Managers::DataManager>();
    data.clothingSprites = Wardrobe::LoadClothingSprites();
    // The opponents' display names; the models find it when they are built.
    GameObject::Create("UsernamePool")->AddComponent<Utility::UsernamePool>();
    GameObject::Create("ChapterManager")->AddComponent<Managers::ChapterManager>();
    GameObject& audioObject = *GameObject::Create("AudioManager");
    // Sounds are configured before the manager wakes, as the scene file would have them.
    {
        World::BuildScope scope;
        audioObject.AddComponent<Audio::AudioManager>()->sounds = GameSounds::Sounds();
    }
    GameObject::Create("HapticManager")->AddComponent<Managers::HapticManager>();

    GameObject& environments = *GameObject::Create("Environments");
    CityEnvironments::Build(environments.transform(),
                            *environments.AddComponent<Managers::EnvironmentManager>());

    GameObject& light = *GameObject::Create("Directional Light");
    light.transform().SetLocalEulerAngles({48.0f, -32.0f, 0.0f});
    light.AddComponent<Light>()->intensity = 1.1f;
    RunwayStage::BuildStage(GameObject::Create("Stage")->transform());

    BuildPlatformManager();
    // The runway controller starts before the game manager, whose start already resets the runway.
    Managers::PlayerController& runway = BuildRunwayController();

    auto& levels = *GameObject::Create("LevelManager")->AddComponent<Managers::LevelManager>();
    levels.playerController = &runway;
    levels.feedbackSets = FeedbackSets();

    // The choice panel hands every commit back to the runway.
    Managers::CanvasManager& canvases = GameScreens::Build();
    canvases.selectCombinUI->playerController = &runway;
    // The shop's stage and display model, and what shows worn items on both models.
    ShopScreens::BuildStage(*canvases.shopUIController, runway);
    data.SetCharacterLook(GameObject::Create("CharacterLook")->AddComponent<Models::CharacterLook>());
    TavikSdk::Api::AddCrossPromoBanner();  // the SDK's banner; the main menu shows and hides it

    BuildBrandingOnRecordUi();
    GameObject::Create("GameManager")->AddComponent<Managers::GameManager>()->playerController = &runway;
}

}  // namespace Core::Content
