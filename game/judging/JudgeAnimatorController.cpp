#include "game/judging/JudgeAnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace Core::Managers {

namespace {

using Engine::GameObject;
using Engine::Transform;
using J = JudgeAnimatorController;

constexpr float Tau = 6.2831853f;

Transform* FindPivot(Transform& under, std::string_view name) {
    for (Transform* child : under.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* deeper = FindPivot(*child, name)) return deeper;
    }
    return nullptr;
}

constexpr std::array<std::string_view, 3> PivotNames{J::HeadPivot, J::CardShoulder, J::FreeShoulder};

// The judge's pivots, searched for once per judge rather than three times in every frame. A cached pivot is
// used while it lives, still hangs under its judge and keeps its name; otherwise, or while the judge lacks
// one, the judge is searched again.
std::array<Transform*, 3> PivotsOf(GameObject& root) {
    struct Found {
        Engine::Ref<GameObject> root;
        std::array<Engine::Ref<Transform>, 3> pivots;
    };
    static std::unordered_map<const GameObject*, Found> cache;
    std::array<Transform*, 3> pivots{};
    auto it = cache.find(&root);
    if (it != cache.end() && it->second.root.Get() == &root) {
        bool valid = true;
        for (size_t i = 0; i < pivots.size() && valid; ++i) {
            pivots[i] = it->second.pivots[i].Get();
            valid = pivots[i] && pivots[i]->gameObject().name == PivotNames[i] &&
                    pivots[i]->IsChildOf(root.transform());
        }
        if (valid) return pivots;
    }
    if (cache.size() > 64) std::erase_if(cache, [](const auto& entry) { return !entry.second.root; });
    Found& found = cache[&root];
    found.root = root;
    for (size_t i = 0; i < pivots.size(); ++i)
        found.pivots[i] = pivots[i] = FindPivot(root.transform(), PivotNames[i]);
    return pivots;
}

// Head turn and the two arms, in Euler degrees (the card arm's swing about x, up 0, down behind the desk
// 180); a judge without one of the pivots keeps that part still.
struct JudgePose {
    glm::vec3 head{0.0f};
    float card = J::CardDownAngle;
    glm::vec3 freeArm{0.0f, 0.0f, -160.0f};

    void ApplyTo(GameObject& root) const {
        const std::array<Transform*, 3> pivots = PivotsOf(root);
        if (pivots[0]) pivots[0]->SetLocalEulerAngles(head);
        if (pivots[1]) pivots[1]->SetLocalEulerAngles({card, 0.0f, J::CardLeanAngle});
        if (pivots[2]) pivots[2]->SetLocalEulerAngles(freeArm);
    }
};

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Waiting at the desk: a slow look around.
void Idle(GameObject& root, float t) {
    JudgePose p;
    p.head = {2.0f * std::sin(Tau * t), 6.0f * std::sin(Tau * t + 0.7f), 0.0f};
    p.ApplyTo(root);
}

// The card flies up from behind the judge over the head with a little overshoot, and the judge nods.
void GivePoint(GameObject& root, float t) {
    JudgePose p;
    p.card = Mix(J::CardDownAngle, J::CardUpAngle, Engine::Evaluate(Engine::Ease::OutBack, t));
    p.head = {-8.0f * std::sin(3.14159265f * t), 0.0f, 0.0f};
    p.ApplyTo(root);
}

// Holding the card up, rocking it a little towards the viewer and back.
void PointShown(GameObject& root, float t) {
    JudgePose p;
    p.card = J::CardUpAngle + 4.0f * std::sin(Tau * t);
    p.head = {0.0f, 0.0f, 3.0f * std::sin(Tau * t)};
    p.ApplyTo(root);
}

void HidePoint(GameObject& root, float t) {
    JudgePose p;
    p.card = Mix(J::CardUpAngle, J::CardDownAngle, Engine::Evaluate(Engine::Ease::InOutQuad, t));
    p.ApplyTo(root);
}

// The free arm swings forward to point at the viewer and back down.
void PointAtViewer(GameObject& root, float t) {
    const float reach = std::sin(3.14159265f * std::clamp(t, 0.0f, 1.0f));
    JudgePose p;
    p.freeArm = {-80.0f * reach, 0.0f, Mix(-160.0f, -20.0f, std::min(1.0f, reach * 1.5f))};
    p.head = {0.0f, -10.0f * reach, 0.0f};
    p.ApplyTo(root);
}

Engine::AnimationClipPtr Clip(const char* name, float length, bool loop, void (*pose)(GameObject&, float)) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    clip->sample = pose;
    return clip;
}

Engine::AnimatorControllerPtr Create() {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = "Judge";
    c->AddState(J::IdleState, Clip(J::IdleState, 3.0f, true, Idle));
    c->AddState(J::GivePointState, Clip(J::GivePointState, J::GivePointLength, false, GivePoint));
    c->AddState(J::PointShownState, Clip(J::PointShownState, 1.4f, true, PointShown));
    c->AddState(J::HidePointState, Clip(J::HidePointState, J::HidePointLength, false, HidePoint));
    c->AddState(J::PointState, Clip(J::PointState, 1.0f, false, PointAtViewer));
    c->AddTransition(J::GivePointState, J::PointShownState).ExitTime(1.0f);
    c->AddTransition(J::HidePointState, J::IdleState).ExitTime(1.0f);
    c->AddTransition(J::PointState, J::IdleState).ExitTime(1.0f);
    return c;
}

}  // namespace

Engine::AnimatorControllerPtr JudgeAnimatorController::Shared() {
    static const Engine::AnimatorControllerPtr shared = Create();
    return shared;
}

}  // namespace Core::Managers
