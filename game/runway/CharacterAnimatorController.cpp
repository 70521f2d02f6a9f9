#include "game/runway/CharacterAnimatorController.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace Core::Models {

namespace {

using Engine::AnimatorConditionMode;
using Engine::AnimatorControllerParameterType;
using Engine::GameObject;
using Engine::Transform;
using C = CharacterAnimatorController;

constexpr float Tau = 6.2831853f;

enum Bone {
    Hips,
    Spine,
    Chest,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    BoneCount
};

constexpr std::array<std::string_view, BoneCount> BoneNames{
    "Hips",       "Spine",      "Chest",      "Head",       "UpperArm.L", "LowerArm.L",
    "UpperArm.R", "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};

Transform* FindBone(Transform& under, std::string_view name) {
    for (Transform* child : under.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* deeper = FindBone(*child, name)) return deeper;
    }
    return nullptr;
}

// A bone the pose leaves at +0 degrees rests at the identity, which is what the angle formula gives for
// them bit for bit; the formula itself skips the sine and cosine of each angle left at zero.
glm::quat RotationOf(const glm::vec3& degrees) {
    if (std::bit_cast<uint32_t>(degrees.x) == 0 && std::bit_cast<uint32_t>(degrees.y) == 0 &&
        std::bit_cast<uint32_t>(degrees.z) == 0)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return Engine::QuatFromGlmEuler(degrees);
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// A model's bones, searched for once per model rather than in every frame: a model holds every variation
// mesh of its template, so a search per bone per frame was the animation's main cost. A model lacking a
// bone, or one whose bone went away, is searched again. Each bone also keeps the last angles given it and
// their rotation: most poses hold some bones still while others move.
struct PosedModel {
    Engine::Ref<GameObject> root;
    std::array<Engine::Ref<Transform>, BoneCount> bones;
    std::array<glm::vec3, BoneCount> degrees{};  // +0: the identity below
    std::array<glm::quat, BoneCount> rotation;

    PosedModel() { rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    const glm::quat& Rotation(size_t b, const glm::vec3& angles) {
        if (!SameBits(degrees[b], angles)) {
            degrees[b] = angles;
            rotation[b] = RotationOf(angles);
        }
        return rotation[b];
    }
};

PosedModel& BonesOf(GameObject& root, std::array<Transform*, BoneCount>& bones) {
    static std::unordered_map<const GameObject*, PosedModel> cache;
    auto it = cache.find(&root);
    if (it != cache.end() && it->second.root.Get() == &root) {
        bool complete = true;
        for (size_t b = 0; b < bones.size(); ++b) {
            bones[b] = it->second.bones[b].Get();
            complete = complete && bones[b];
        }
        if (complete) return it->second;
    }
    if (cache.size() > 256) std::erase_if(cache, [](const auto& entry) { return !entry.second.root; });
    PosedModel& found = cache[&root];
    found.root = root;
    for (size_t b = 0; b < bones.size(); ++b)
        found.bones[b] = bones[b] = FindBone(root.transform(), BoneNames[b]);
    return found;
}

// Euler degrees per bone; bones the model lacks are left alone.
struct Pose {
    std::array<glm::vec3, BoneCount> euler{};

    void ApplyTo(GameObject& root) const {
        std::array<Transform*, BoneCount> bones{};
        PosedModel& model = BonesOf(root, bones);
        for (size_t b = 0; b < bones.size(); ++b)
            if (Transform* bone = bones[b]) bone->localRotation = model.Rotation(b, euler[b]);
    }
    glm::vec3& operator[](Bone b) { return euler[static_cast<size_t>(b)]; }
};

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Breathing in place: a slow sway of the hips and the head.
void StandingIdle(GameObject& root, float t) {
    const float s = std::sin(Tau * t);
    Pose p;
    p[Hips] = {0.0f, 0.0f, 2.0f * s};
    p[Spine] = {1.5f * s, 0.0f, -1.5f * s};
    p[Head] = {0.0f, 3.0f * s, 1.0f * s};
    p[UpperArmL] = {0.0f, 0.0f, -6.0f};
    p[UpperArmR] = {0.0f, 0.0f, 6.0f};
    p.ApplyTo(root);
}

// Hand on the hip, weight on one leg: waiting in the lobby.
void BeforeGrading(GameObject& root, float t) {
    const float s = std::sin(Tau * t);
    Pose p;
    p[Hips] = {0.0f, 8.0f, 4.0f + 1.5f * s};
    p[Spine] = {0.0f, 0.0f, -3.0f};
    p[Head] = {0.0f, -6.0f + 2.0f * s, -4.0f};
    p[UpperArmL] = {-15.0f, 0.0f, -35.0f};
    p[LowerArmL] = {-80.0f, 0.0f, 0.0f};
    p[UpperArmR] = {0.0f, 0.0f, 8.0f};
    p[UpperLegR] = {-6.0f, 0.0f, 4.0f};
    p[LowerLegR] = {12.0f, 0.0f, 0.0f};
    p.ApplyTo(root);
}

// The catwalk: crossing steps, swinging hips, arms opposite the legs.
void Catwalk(GameObject& root, float t) {
    const float phase = Tau * t;
    const float s = std::sin(phase);
    Pose p;
    p[Hips] = {0.0f, 8.0f * s, 5.0f * s};
    p[Spine] = {3.0f, -5.0f * s, -3.0f * s};
    p[Head] = {0.0f, 3.0f * s, 2.0f * s};
    p[UpperLegL] = {-30.0f * s, 0.0f, 4.0f};
    p[UpperLegR] = {30.0f * s, 0.0f, -4.0f};
    p[LowerLegL] = {std::max(0.0f, 50.0f * std::sin(phase + 1.2f)), 0.0f, 0.0f};
    p[LowerLegR] = {std::max(0.0f, -50.0f * std::sin(phase + 1.2f)), 0.0f, 0.0f};
    p[UpperArmL] = {25.0f * s, 0.0f, -8.0f};
    p[UpperArmR] = {-25.0f * s, 0.0f, 8.0f};
    p[LowerArmL] = p[LowerArmR] = {-15.0f, 0.0f, 0.0f};
    p.ApplyTo(root);
}

// Arms folded on the podium, waiting for the jury.
void FinalIdle(GameObject& root, float t) {
    const float s = std::sin(Tau * t);
    Pose p;
    p[Hips] = {0.0f, 0.0f, 3.0f * s};
    p[Head] = {2.0f * s, 4.0f * s, 0.0f};
    p[UpperArmL] = {-40.0f, 0.0f, -20.0f};
    p[UpperArmR] = {-40.0f, 0.0f, 20.0f};
    p[LowerArmL] = {-95.0f, 30.0f, 0.0f};
    p[LowerArmR] = {-95.0f, -30.0f, 0.0f};
    p.ApplyTo(root);
}

// Up into a pose and hold it; mirrored turns it for the model on the other side of the podium.
void Strike(GameObject& root, float t, float side) {
    const float e = Smooth(t / 0.25f);
    Pose p;
    p[Hips] = {0.0f, -12.0f * side * e, 0.0f};
    p[Spine] = {0.0f, 0.0f, 4.0f * side * e};
    p[Head] = {0.0f, 0.0f, -8.0f * side * e};
    p[UpperArmL] = {-20.0f * e, 0.0f, (side > 0 ? -30.0f : -150.0f) * e};
    p[LowerArmL] = {side > 0 ? -70.0f * e : 0.0f, 0.0f, 0.0f};
    p[UpperArmR] = {0.0f, 0.0f, (side > 0 ? 150.0f : 30.0f) * e};
    p[LowerArmR] = {side > 0 ? 0.0f : -70.0f * e, 0.0f, 15.0f * std::sin(Tau * 2.0f * t) * e};
    p[UpperLegR] = {-10.0f * e, 0.0f, 0.0f};
    p[LowerLegR] = {20.0f * e, 0.0f, 0.0f};
    p.ApplyTo(root);
}
void Grading(GameObject& root, float t) {
    Strike(root, t, 1.0f);
}
void GradingMirrored(GameObject& root, float t) {
    Strike(root, t, -1.0f);
}

// The winner strides over, a little more purposeful than the catwalk.
void WalkToOpponent(GameObject& root, float t) {
    const float phase = Tau * t;
    const float s = std::sin(phase);
    Pose p;
    p[Hips] = {0.0f, 5.0f * s, 2.0f * s};
    p[Spine] = {6.0f, 0.0f, 0.0f};
    p[UpperLegL] = {-35.0f * s, 0.0f, 0.0f};
    p[UpperLegR] = {35.0f * s, 0.0f, 0.0f};
    p[LowerLegL] = {std::max(0.0f, 55.0f * std::sin(phase + 1.2f)), 0.0f, 0.0f};
    p[LowerLegR] = {std::max(0.0f, -55.0f * std::sin(phase + 1.2f)), 0.0f, 0.0f};
    p[UpperArmL] = {30.0f * s, 0.0f, -10.0f};
    p[UpperArmR] = {-30.0f * s, 0.0f, 10.0f};
    p.ApplyTo(root);
}

// Wind up, kick out with the right leg and back down; side turns the body towards the opponent.
void Kick(GameObject& root, float t, float side) {
    const float windUp = Smooth(t / 0.35f) * (1.0f - Smooth((t - 0.35f) / 0.15f));
    const float strike = Smooth((t - 0.35f) / 0.15f) * (1.0f - Smooth((t - 0.7f) / 0.3f));
    Pose p;
    p[Hips] = {0.0f, 20.0f * side * (windUp + strike), -6.0f * strike};
    p[Spine] = {-10.0f * strike + 8.0f * windUp, 0.0f, 0.0f};
    p[UpperLegR] = {30.0f * windUp - 95.0f * strike, 0.0f, 0.0f};
    p[LowerLegR] = {70.0f * windUp + 5.0f * strike, 0.0f, 0.0f};
    p[UpperArmL] = {-30.0f * strike, 0.0f, -45.0f * (windUp + strike)};
    p[UpperArmR] = {-30.0f * strike, 0.0f, 45.0f * (windUp + strike)};
    p.ApplyTo(root);
}
void KickAsPlayer(GameObject& root, float t) {
    Kick(root, t, 1.0f);
}
void KickAsAi(GameObject& root, float t) {
    Kick(root, t, -1.0f);
}

// The hips' height above the model's feet in the rest pose (the rig's root bone).
constexpr float HipsRestHeight = 1.0f;

// Knocked backwards with flailing limbs, then down on the back, where the clip's last pose keeps the loser
// lying on the stage through the end screens instead of hanging in the air.
void GetKicked(GameObject& root, float t) {
    const float hit = Smooth(t / 0.2f);
    const float fall = Smooth((t - 0.15f) / 0.6f);
    const float flail = std::sin(Tau * 3.0f * t) * hit * (1.0f - fall);
    // A small bounce as the back meets the floor.
    const float bounce = t > 0.75f ? 0.08f * std::sin(Tau * std::clamp((t - 0.75f) / 0.3f, 0.0f, 0.5f)) : 0.0f;
    Pose p;
    p[Hips] = {-35.0f * hit - 55.0f * fall, 0.0f, 0.0f};
    p[Spine] = {-20.0f * hit * (1.0f - fall), 0.0f, 0.0f};
    p[Head] = {-25.0f * hit + 30.0f * fall, 0.0f, 10.0f * flail};
    p[UpperArmL] = {-60.0f * hit + 20.0f * flail + 40.0f * fall, 0.0f, -110.0f * hit + 30.0f * fall};
    p[UpperArmR] = {-60.0f * hit - 20.0f * flail + 40.0f * fall, 0.0f, 110.0f * hit - 30.0f * fall};
    p[UpperLegL] = {(-50.0f * hit + 15.0f * flail) * (1.0f - fall) - 10.0f * fall, 0.0f, -10.0f * hit};
    p[UpperLegR] = {(-30.0f * hit - 15.0f * flail) * (1.0f - fall) + 5.0f * fall, 0.0f, 10.0f * hit};
    p[LowerLegL] = {40.0f * hit * (1.0f - fall) + 15.0f * fall, 0.0f, 0.0f};
    p[LowerLegR] = {40.0f * hit * (1.0f - fall) + 5.0f * fall, 0.0f, 0.0f};
    p.ApplyTo(root);
    // Lying on the back: the hips sink to the body's thickness and end up a body's length back.
    if (Transform* hips = FindBone(root.transform(), BoneNames[static_cast<size_t>(Hips)]))
        hips->localPosition = {0.0f, HipsRestHeight - (HipsRestHeight - 0.16f) * fall + bounce, -0.55f * fall};
}

// Hunched, hands to the face, shoulders shaking with sobs.
void Cry(GameObject& root, float t) {
    const float sob = std::sin(Tau * 4.0f * t);
    Pose p;
    p[Spine] = {18.0f, 0.0f, 0.0f};
    p[Chest] = {6.0f + 2.0f * sob, 0.0f, 0.0f};
    p[Head] = {25.0f + 3.0f * sob, 0.0f, 0.0f};
    p[UpperArmL] = {-70.0f, 0.0f, -15.0f + 3.0f * sob};
    p[UpperArmR] = {-70.0f, 0.0f, 15.0f - 3.0f * sob};
    p[LowerArmL] = {-120.0f, 0.0f, 0.0f};
    p[LowerArmR] = {-120.0f, 0.0f, 0.0f};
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

}  // namespace

Engine::AnimatorControllerPtr CharacterAnimatorController::Create() {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = "Character";
    c->AddParameter(C::RunParameter, AnimatorControllerParameterType::Bool);
    c->AddParameter(C::FinalIdleParameter, AnimatorControllerParameterType::Bool);
    c->AddParameter(C::GradingTrigger, AnimatorControllerParameterType::Trigger);
    c->AddParameter(C::GradingMirroredTrigger, AnimatorControllerParameterType::Trigger);
    c->AddParameter(C::KickAsPlayerTrigger, AnimatorControllerParameterType::Trigger);
    c->AddParameter(C::KickAsAiTrigger, AnimatorControllerParameterType::Trigger);
    c->AddParameter(C::CryTrigger, AnimatorControllerParameterType::Trigger);
    c->AddParameter(C::TimeParameter, AnimatorControllerParameterType::Float).defaultFloat = 1.0f;

    auto state = [&](const char* name, float length, bool loop, void (*pose)(GameObject&, float)) {
        c->AddState(name, Clip(name, length, loop, pose)).speedParameter = C::TimeParameter;
    };
    state(C::BeforeGradingState, 2.4f, true, BeforeGrading);
    state(C::StandingIdleState, 2.4f, true, StandingIdle);
    state(C::RunState, 1.1f, true, Catwalk);
    state(C::FinalIdleState, 2.8f, true, FinalIdle);
    state(C::GradingState, 1.6f, false, Grading);
    state(C::GradingMirroredState, 1.6f, false, GradingMirrored);
    state(C::WalkToOpponentState, 1.0f, true, WalkToOpponent);
    state(C::KickAsPlayerState, 1.2f, false, KickAsPlayer);
    state(C::KickAsAiState, 1.2f, false, KickAsAi);
    state(C::GetKickedState, 1.5f, false, GetKicked);
    state(C::CryState, 1.2f, true, Cry);

    // Lobby and runway. final_idle is checked first: it stays on through the whole podium sequence.
    for (const char* idle : {C::BeforeGradingState, C::StandingIdleState}) {
        c->AddTransition(idle, C::FinalIdleState)
            .AddCondition(AnimatorConditionMode::If, 0, C::FinalIdleParameter);
        c->AddTransition(idle, C::RunState).AddCondition(AnimatorConditionMode::If, 0, C::RunParameter);
    }
    c->AddTransition(C::RunState, C::FinalIdleState)
        .AddCondition(AnimatorConditionMode::If, 0, C::FinalIdleParameter);
    c->AddTransition(C::RunState, C::StandingIdleState)
        .AddCondition(AnimatorConditionMode::IfNot, 0, C::RunParameter);

    // Podium: the triggers break in from wherever the model is.
    const std::array<std::array<const char*, 2>, 5> podium{
        {{C::GradingTrigger, C::GradingState},
         {C::GradingMirroredTrigger, C::GradingMirroredState},
         {C::KickAsPlayerTrigger, C::KickAsPlayerState},
         {C::KickAsAiTrigger, C::KickAsAiState},
         {C::CryTrigger, C::CryState}}};
    for (const auto& [trigger, destination] : podium)
        c->AddAnyStateTransition(destination).AddCondition(AnimatorConditionMode::If, 0, trigger);
    // A pose or a kick ends standing on the podium; the kicked model lies where it landed until it cries.
    for (const char* once :
         {C::GradingState, C::GradingMirroredState, C::KickAsPlayerState, C::KickAsAiState})
        c->AddTransition(once, C::FinalIdleState).ExitTime(1.0f);
    return c;
}

Engine::AnimatorControllerPtr CharacterAnimatorController::Shared() {
    static const Engine::AnimatorControllerPtr shared = Create();
    return shared;
}

}  // namespace Core::Models
