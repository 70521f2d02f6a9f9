/*
 * Checks how a chapter number selects one of several city environments together with its skybox
 * and fog. The fixture builds a manager with eight child objects and fills its parallel lists by
 * hand, so one index picks the object, sky material, fog colour and fog density. Each test then
 * calls ChangeEnvironment and reads the outcome from the objects' active flags and the static
 * RenderSettings.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/EnvironmentManager.h"
#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSettings.h"

namespace {

using Core::Managers::EnvironmentManager;

class EnvironmentManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = Engine::GameObject::Create("Environments")->AddComponent<EnvironmentManager>();
        // The values differ per index, so a wrong index shows up in each check: environment 3 gets
        // fog green 0.3 and density 0.004.
        for (int i = 0; i < 8; ++i) {
            manager->environments.emplace_back(
                Engine::GameObject::Create("City" + std::to_string(i), &manager->transform()));
            manager->skybox.push_back(Engine::Material::CreateSky(
                Engine::Color(0.1f * i, 0, 0), Engine::Color::White(), Engine::Color::Black()));
            manager->fogColors.push_back(Engine::Color(0, 0.1f * i, 0));
            manager->fogDensities.push_back(0.001f * static_cast<float>(i + 1));
        }
    }
    // RenderSettings is static and would otherwise carry this test's fog into the next one.
    void TearDown() override { Engine::RenderSettings::Reset(); }

    Engine::GameDriver driver;
    EnvironmentManager* manager = nullptr;
};

TEST_F(EnvironmentManagerTest, ShowsTheChapterCityAndWrapsAroundPastTheLast) {
    struct Case {
        int chapterId;
        int environment;
    };
    // Chapters count from 1, so the index is chapter minus one, wrapped at eight: chapter 9 gives
    // 8 and wraps to 0. Chapter 0 gives -1 and must wrap to 7, which a plain C++ remainder would
    // leave at -1.
    for (const Case c :
         {Case{1, 0}, Case{2, 1}, Case{8, 7}, Case{9, 0}, Case{10, 1}, Case{17, 0}, Case{0, 7}}) {
        manager->ChangeEnvironment(c.chapterId);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(manager->environments[static_cast<size_t>(i)]->activeSelf(), i == c.environment)
                << "chapter " << c.chapterId << ", environment " << i;
        const auto at = static_cast<size_t>(c.environment);
        EXPECT_EQ(Engine::RenderSettings::skybox, manager->skybox[at]) << c.chapterId;
        EXPECT_EQ(Engine::RenderSettings::fogColor, manager->fogColors[at]) << c.chapterId;
        EXPECT_FLOAT_EQ(Engine::RenderSettings::fogDensity, manager->fogDensities[at]) << c.chapterId;
    }
}

TEST_F(EnvironmentManagerTest, WithoutEnvironmentsNothingChanges) {
    EnvironmentManager& empty = *Engine::GameObject::Create("Empty")->AddComponent<EnvironmentManager>();
    Engine::RenderSettings::fogDensity = 0.5f;
    empty.ChangeEnvironment(3);
    EXPECT_FLOAT_EQ(Engine::RenderSettings::fogDensity, 0.5f);
    EXPECT_EQ(empty.EnvironmentIndex(3), -1);
}

}  // namespace
