/*
 * Loads the sandbox scene over a render backend that draws nothing, advances the game by one
 * second and checks that animation, particles, interface objects and render settings all came to
 * life. Start values are read between loading the scene and advancing it, because the later checks
 * compare against them. The test ends by showing that no frame was drawn and SDL video is not
 * running.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Sandbox.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Engine {
namespace {

// The sandbox headless: nothing draws, yet the figure walks, the confetti flies and the canvas exists.
TEST(SandboxTest, RunsHeadlessWithEverythingMoving) {
    ASSERT_TRUE(Application::isHeadless());
    GameDriver driver;
    RenderSystem& render = InstallRenderSystem(driver.world(), std::make_unique<NullRenderBackend>());
    driver.world().RegisterScene("Sandbox", BuildSandboxScene);
    driver.world().LoadSceneNow(0);

    GameObject* model = driver.Find("Stage/Model");
    ASSERT_TRUE(model);
    auto* animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    Transform* hips = model->transform().Find("Hips");
    ASSERT_TRUE(hips);
    // Taken as copies, since the transforms change during Advance and the checks need the values
    // from before it.
    const glm::vec3 start = model->transform().position();
    const glm::quat hipsAtRest = hips->localRotation;

    driver.Advance(1.0f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_GT(animator->normalizedTime(), 0.5f);
    EXPECT_LT(model->transform().position().z, start.z - 0.5f) << "walking down the runway";
    EXPECT_NE(hips->localRotation, hipsAtRest) << "the walk clip poses the bones";

    auto* confetti = driver.Get<ParticleSystem>("Stage/Confetti");
    ASSERT_TRUE(confetti);
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_GT(confetti->particleCount(), 50);
    EXPECT_TRUE(driver.Get<SkinnedMeshRenderer>("Stage/Model/Body"));
    EXPECT_TRUE(driver.Find("Canvas/Footer/PoseButton"));
    EXPECT_TRUE(RenderSettings::skybox && RenderSettings::fog);

    EXPECT_EQ(render.framesDrawn(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // The settings are static and loading the scene filled them, so without this the skybox and
    // fog would carry over into whichever test runs next in the same process.
    RenderSettings::Reset();
}

}  // namespace
}  // namespace Engine
