#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/characters/CharacterRig.h"
#include "game/runway/Outfit.h"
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
        return Engine::TransformBounds(skinned->sharedMesh->bounds(),
                                       skinned->transform().localToWorldMatrix());
    }
    return renderer.worldBounds();
}

// The runway models are obstacles too, with room round them: the near plane keeps ModelClearance from the
// box of a model's bones grown by the limbs' thickness, so that no face looms over the screen on the way
// past. The nearest shots (the pose shots) stand more than twice that far off.
constexpr float LimbReach = 0.15f;
constexpr float ModelClearance = 1.4f;

struct Figure {
    std::string name;
    std::vector<Engine::Ref<Engine::Transform>> bones;
};

Figure FigureOf(const Core::Models::Outfit& model) {
    Figure figure{model.gameObject().name, {}};
    std::vector<const Engine::Transform*> open{&model.transform()};
    while (!open.empty()) {
        const Engine::Transform* t = open.back();
        open.pop_back();
        for (Engine::Transform* child : t->children()) {
            const auto& names = Core::Content::CharacterRig::BoneNames;
            if (std::find(names.begin(), names.end(), child->gameObject().name) != names.end())
                figure.bones.emplace_back(child);
            open.push_back(child);
        }
    }
    return figure;
}

// The box round a model's bones, grown by the limbs' thickness.
std::optional<Engine::Bounds> BodyOf(const Figure& figure) {
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Engine::Ref<Engine::Transform>& bone : figure.bones) {
        if (!bone || !bone->gameObject().activeInHierarchy()) continue;
        low = glm::min(low, bone->position());
        high = glm::max(high, bone->position());
    }
    if (low.x > high.x) return std::nullopt;
    Engine::Bounds box;
    box.center = (low + high) * 0.5f;
    box.extents = (high - low) * 0.5f + glm::vec3(LimbReach);
    return box;
}

// How near the near plane (its corners and its centre) comes to a box.
float NearPlaneDistance(const std::array<glm::vec3, 4>& quad, const Engine::Bounds& box) {
    auto distance = [&box](glm::vec3 p) {
        return glm::length(glm::max(glm::abs(p - box.center) - box.extents, glm::vec3(0.0f)));
    };
    float nearest = distance((quad[0] + quad[2]) * 0.5f);
    for (const glm::vec3& corner : quad) nearest = std::min(nearest, distance(corner));
    return nearest;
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
// shots, the gem shot, the transition — never puts its near plane into a piece of the set, nor near a
// model: whatever it touched would be cut open on screen, and a model that close fills it. Played by the bot
// in both clothing variants (the pull variant brings the long podium), with every city's set standing.
struct Run {
    const char* clothingChange;
    Core::AutoPlay::AutoPlayMode mode;
};

class CameraClearanceTest : public FlowTesting::GameSceneTest, public ::testing::WithParamInterface<Run> {};

TEST_P(CameraClearanceTest, TheNearPlaneNeverTouchesTheSetOrComesNearAModel) {
    ASSERT_TRUE(TavikRemoteParameters::StoreOverrideForQa(TavikRemoteParameters::ClothingChangeExp,
                                                          GetParam().clothingChange)
                    .ok());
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
    std::vector<Figure> figures;
    const int start = Record().finishedLevelCount;
    float t = 0.0f;
    bool backAtMenu = false;
    for (int frame = 0; t < 150.0f && !backAtMenu; ++frame, t += Engine::Time::deltaTime()) {
        driver.Frame();
        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        if (frame % RefreshFrames == 0) {
            near.clear();
            figures.clear();
            for (const Core::Models::Outfit* model : Engine::FindObjectsOfType<Core::Models::Outfit>())
                figures.push_back(FigureOf(*model));
            const glm::vec3 eye = camera->transform().position();
            for (Engine::Renderer* renderer : Engine::Renderer::All()) {
                if (!dynamic_cast<Engine::MeshRenderer*>(renderer) &&
                    !dynamic_cast<Engine::SpriteRenderer*>(renderer) &&
                    !dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer))
                    continue;
                const auto box = BoxOf(*renderer);
                if (box && glm::length(glm::max(glm::abs(box->center - eye) - box->extents,
                                                glm::vec3(0.0f))) < Margin)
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
        for (const Figure& figure : figures)
            if (const auto body = BodyOf(figure);
                body && NearPlaneDistance(nearPlane, *body) < ModelClearance)
                hits.emplace("the model " + figure.name, std::to_string(t) + " s");
        backAtMenu = Record().finishedLevelCount > start && MainMenu()->interactable;
    }
    EXPECT_TRUE(backAtMenu) << "the level did not end back at the menu in " << t << " s";
    std::string report;
    for (const auto& [path, when] : hits) report += "\n  " + path + " at " + when;
    EXPECT_TRUE(hits.empty()) << hits.size()
                              << " pieces of the set or models met by the near plane:" << report;
}

// Unanswered panels in the pull variant run furthest down the runway before the podium is pulled in.
INSTANTIATE_TEST_SUITE_P(ClothingChange, CameraClearanceTest,
                         ::testing::Values(Run{"A", Core::AutoPlay::AutoPlayMode::Good},
                                           Run{"B", Core::AutoPlay::AutoPlayMode::Good},
                                           Run{"B", Core::AutoPlay::AutoPlayMode::Timeout}),
                         [](const auto& info) {
                             return std::string(info.param.clothingChange) +
                                    (info.param.mode == Core::AutoPlay::AutoPlayMode::Good ? "Picks"
                                                                                           : "NoPicks");
                         });

}  // namespace
