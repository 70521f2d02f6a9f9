#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/choice/SelectCombinOption.h"
#include "game/content/stage/CityEnvironments.h"
#include "game/content/art/GameSounds.h"
#include "game/flow/EnvironmentManager.h"
#include "game/levelend/GemContoller.h"
#include "game/presentation/AudioManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Audio::AudioManager;
using Core::Enums::GameState;

class GameSceneTest : public FlowTesting::GameSceneTest {};

// One level from the menu to the next menu, played only through taps.
TEST_F(GameSceneTest, ALevelPlaysFromTapToTheNextMenu) {
    StartGame();
    driver.Advance(0.2f);
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));

    // The models walk out, run, and the concept card shows the level's theme.
    ASSERT_TRUE(driver.AdvanceUntil([] { return Runway()->CanMove(); }, 5.0f));
    EXPECT_TRUE(Active("Canvas/ConceptUi"));
    EXPECT_EQ(driver.Find("Canvas/ConceptUi/Card/ConceptText")->GetComponent<Engine::Text>()->text, "夜总会");

    // At each platform the choice panel opens: pick the variation that looks good and apply it.
    auto tapGoodOption = [this] {
        for (int slot = 0; slot < 3; ++slot) {
            const std::string path = "Canvas/SelectCombinUI/Option" + std::to_string(slot);
            const auto* option = driver.Get<Core::Ui::SelectCombinOption>(path);
            if (option && option->image && option->image->sprite &&
                option->image->sprite->name.find("wrong") == std::string::npos)
                return driver.Tap(path).delivered;
        }
        return false;
    };
    for (int choice = 0; choice < 4; ++choice) {
        ASSERT_TRUE(driver.AdvanceUntil(tapGoodOption, 20.0f)) << choice;
        driver.Advance(0.3f);
        ASSERT_TRUE(driver.Tap("Canvas/SelectCombinUI/ApplyButton")) << choice;
    }

    // A fresh player is due to win; the verdict is recorded on arrival.
    ASSERT_TRUE(driver.AdvanceUntil([] { return Game()->gameState == GameState::End; }, 20.0f));
    EXPECT_EQ(Record().levelId, 2);
    EXPECT_EQ(Record().lastThreeLevels, std::vector<int>{1});

    // The podium sequence (jury, kick, cheers) runs before the level-end screen.
    ASSERT_TRUE(
        driver.AdvanceUntil([this] { return Active("Canvas/LevelFinishUI/Screen/Complete"); }, 14.5f));
    // The concept card faded out as the models stepped onto the podium.
    EXPECT_EQ(Canvases()->conceptUi->containerCanvasGroup->alpha, 0.0f);
    // The reward counts up and offers the multiplier; declining it lets the gems fly, which leaves the
    // screen.
    const std::string decline =
        "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/BottomButtons/NoThanksButton";
    EXPECT_FALSE(driver.Tap(decline));  // not before the count-up has ended
    driver.Advance(3.2f);
    ASSERT_TRUE(driver.Tap(decline));
    // The won level moves the next concept on; that screen's next button leads to the next level.
    const std::string next = "Canvas/ConceptUnlockUi/LayoutA/NextButton";
    ASSERT_TRUE(driver.AdvanceUntil([this, &next] { return driver.Tap(next).delivered; }, 8.0f));

    ASSERT_TRUE(driver.AdvanceUntil([] { return MainMenu()->interactable; }, 6.0f));
    EXPECT_EQ(Levels()->GetLevelId(), 2);
    EXPECT_EQ(Game()->gameState, GameState::End);
    driver.Advance(2.5f);
    EXPECT_FALSE(Active("TransitionCanvas"));
    EXPECT_TRUE(Active("Canvas/MainMenu/ShopButton"));
    EXPECT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    EXPECT_EQ(Game()->gameState, GameState::Play);
}

TEST_F(GameSceneTest, TheSceneHasACameraALightAndEightCitiesWithTheirOwnSkyAndFog) {
    StartGame();
    ASSERT_NE(Engine::Camera::main(), nullptr);
    EXPECT_NE(Engine::Light::Main(), nullptr);
    EXPECT_TRUE(Engine::RenderSettings::fog);

    const auto& environments = *Engine::FindObjectOfType<Core::Managers::EnvironmentManager>(true);
    ASSERT_EQ(environments.environments.size(), 8u);
    ASSERT_EQ(environments.skybox.size(), 8u);
    ASSERT_EQ(environments.fogColors.size(), 8u);
    ASSERT_EQ(environments.fogDensities.size(), 8u);
    std::set<const Engine::Material*> skies;
    for (size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(environments.environments[i]);
        // Every city has its landmarks, not just a ground.
        EXPECT_GT(environments.environments[i]->transform().childCount(), 4) << i;
        EXPECT_EQ(environments.skybox[i]->shader, Engine::MaterialShader::Skybox) << i;
        EXPECT_GT(environments.fogDensities[i], 0.0f) << i;
        skies.insert(environments.skybox[i].get());
    }
    EXPECT_EQ(skies.size(), 8u);
    EXPECT_EQ(Core::Content::CityEnvironments::Cities().front(), Core::Enums::City::NewYork);
    EXPECT_EQ(Core::Content::CityEnvironments::Cities().back(), Core::Enums::City::Barcelona);
}

TEST_F(GameSceneTest, EverySoundTheGamePlaysIsConfigured) {
    StartGame();
    AudioManager& audio = *AudioManager::Instance();
    std::vector<std::string> names;
    for (int chapter = 1; chapter <= AudioManager::ChapterMusicCount; ++chapter)
        names.push_back(AudioManager::ChapterMusicName(chapter));
    for (std::string_view key :
         {AudioManager::CustomizeMusicKey, AudioManager::FeedbackKey, AudioManager::ChangeKey,
          AudioManager::ClothingSelectionKey, AudioManager::LevelCompleteCheerKey,
          AudioManager::LevelFailBooKey, AudioManager::NewConceptKey, AudioManager::RubyKey,
          AudioManager::RareItemKey, AudioManager::RareItemTouchKey})
        names.emplace_back(key);
    for (const std::string& name : names) {
        const Core::Models::Sound* sound = audio.FindSound(name);
        ASSERT_NE(sound, nullptr) << name;
        ASSERT_TRUE(sound->clip) << name;
        ASSERT_TRUE(sound->source) << name;
        // Music loops long enough not to nag; effects stay short.
        if (name.rfind("Chapter", 0) == 0 || name == AudioManager::CustomizeMusicKey)
            EXPECT_GT(sound->clip->length(), 6.0f) << name;
        else
            EXPECT_LT(sound->clip->length(), 2.0f) << name;
    }
    EXPECT_EQ(Core::Content::GameSounds::FeedbackClips().size(), 4u);
}

TEST_F(GameSceneTest, GemCounterShowsTheStoredBalance) {
    Core::Models::Player player;
    player.gemCount = 1234;
    StorePlayer(player);
    StartGame();
    EXPECT_EQ(Canvases()->gemContoller->gemText->text, "1234");
    Data()->GemEarned(16);
    Canvases()->ActivateMainMenu(true);
    EXPECT_EQ(Canvases()->gemContoller->gemText->text, "1250");
}

}  // namespace
