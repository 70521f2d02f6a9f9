#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticBatching.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using TavikSdk::Api::AbTesting::TavikRemoteParameters;

// A figure's box in its bind pose: posing swings an arm or a leg a little beyond it, but skinning the whole
// mesh for an exact box every frame would cost more than the level itself.
std::optional<Engine::Bounds> BoxOf(const Engine::Renderer& renderer) {
    if (const auto* skinned = dynamic_cast<const Engine::SkinnedMeshRenderer*>(&renderer)) {
        if (!skinned->sharedMesh || skinned->sharedMesh->positions.empty()) return std::nullopt;
        return Engine::TransformBounds(skinned->sharedMesh->bounds(), skinned->transform().localToWorldMatrix());
    }
    return renderer.worldBounds();
}

// The boxes to hold against the near plane, with the piece's path: a batch of still props is checked prop by
// prop, since its own box also spans the open space between them.
std::vector<std::pair<std::string, Engine::Bounds>> PiecesOf(const Engine::Renderer& renderer, const std::string& path) {
    std::vector<std::pair<std::string, Engine::Bounds>> out;
    if (const auto* batch = renderer.gameObject().GetComponent<Engine::StaticBatch>()) {
        const std::vector<Engine::Bounds> boxes = batch->WorldPieceBounds();
        const std::string root = path.substr(0, path.rfind('/'));
        for (size_t i = 0; i < boxes.size(); ++i) out.emplace_back(root + "/" + batch->pieces[i].path, boxes[i]);
    } else if (const auto box = BoxOf(renderer)) {
        out.emplace_back(path, *box);
    }
    return out;
}

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name;
    for (const Engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The camera's whole path through a level — lobby pan, lobby exit, the run past four platforms, the podium
// shots, the gem shot, the transition — never puts its near plane into a piece of the set: whatever it
// touched would be cut open on screen. Played by the bot in both clothing variants (the pull variant brings
// the long podium), with every city's set standing.
struct Run {
    const char* clothingChange;
    Core::AutoPlay::AutoPlayMode mode;
};

class CameraClearanceTest : public FlowTesting::GameSceneTest, public ::testing::WithParamInterface<Run> {};

TEST_P(CameraClearanceTest, TheNearPlaneNeverTouchesTheSet) {
    ASSERT_TRUE(TavikRemoteParameters::StoreOverrideForQa(TavikRemoteParameters::ClothingChangeExp, GetParam().clothingChange).ok());
    StartGame();
    // Every city's set stands at once, so the one camera path is checked against all of them.
    Engine::GameObject* environments = driver.Find("Environments");
    ASSERT_NE(environments, nullptr);
    for (Engine::Transform* city : environments->transform().children()) city->gameObject().SetActive(true);
    auto* bot = driver.world().CreateGameObject("AutoPlayer");
    driver.world().DontDestroyOnLoad(bot);
    bot->AddComponent<Core::AutoPlay::AutoPlayer>()->mode = GetParam().mode;

    std::map<std::string, std::string> hits;  // object → first time it was touched
    // Every few frames the pieces near the camera are gathered; each frame only those are tested. Anything
    // else is more than Margin units beyond its own reach and cannot close that gap in so few frames (a
    // pulled platform lands well ahead of the camera).
    constexpr int RefreshFrames = 30;
    constexpr float Margin = 8.0f;
    std::vector<Engine::Ref<Engine::Renderer>> near;
    const int start = Record().finishedLevelCount;
    float t = 0.0f;
    bool backAtMenu = false;
    for (int frame = 0; t < 150.0f && !backAtMenu; ++frame, t += Engine::Time::deltaTime()) {
        driver.Frame();
        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        if (frame % RefreshFrames == 0) {
            near.clear();
            const glm::vec3 eye = camera->transform().position();
            for (Engine::Renderer* renderer : Engine::Renderer::All()) {
                if (!dynamic_cast<Engine::MeshRenderer*>(renderer) && !dynamic_cast<Engine::SpriteRenderer*>(renderer) &&
                    !dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer))
                    continue;
                const auto box = BoxOf(*renderer);
                if (box && glm::length(glm::max(glm::abs(box->center - eye) - box->extents, glm::vec3(0.0f))) < Margin)
                    near.emplace_back(renderer);
            }
        }
        const auto nearPlane = camera->NearPlaneCorners();
        for (const Engine::Ref<Engine::Renderer>& ref : near) {
            Engine::Renderer* renderer = ref.Get();
            if (!renderer || !renderer->enabled() || !renderer->gameObject().activeInHierarchy()) continue;
            for (const auto& [path, bounds] : PiecesOf(*renderer, PathOf(renderer->gameObject())))
                if (Engine::QuadIntersectsBounds(nearPlane, bounds)) hits.emplace(path, std::to_string(t) + " s");
        }
        backAtMenu = Record().finishedLevelCount > start && MainMenu()->interactable;
    }
    EXPECT_TRUE(backAtMenu) << "the level did not end back at the menu in " << t << " s";
    std::string report;
    for (const auto& [path, when] : hits) report += "\n  " + path + " at " + when;
    EXPECT_TRUE(hits.empty()) << hits.size() << " pieces of the set cut by the near plane:" << report;
}

// Unanswered panels in the pull variant run furthest down the runway before the podium is pulled in.
INSTANTIATE_TEST_SUITE_P(ClothingChange, CameraClearanceTest,
                         ::testing::Values(Run{"A", Core::AutoPlay::AutoPlayMode::Good},
                                           Run{"B", Core::AutoPlay::AutoPlayMode::Good},
                                           Run{"B", Core::AutoPlay::AutoPlayMode::Timeout}),
                         [](const auto& info) {
                             return std::string(info.param.clothingChange) +
                                    (info.param.mode == Core::AutoPlay::AutoPlayMode::Good ? "Picks" : "NoPicks");
                         });

}  // namespace
