/*
 * Builds a 3D demo scene in code: render settings, camera, sun, a stage with turning exhibits, and
 * an animated figure. BuildSandboxWorld creates the stage and passes its transform to the
 * builders, which hang their objects below it. The figure moves in two layers: RunwayDirector
 * moves the model's root and sets animator parameters, while the controller picks a clip whose
 * sample function writes the bones through Rig. The parameter names are what links the two layers,
 * so a rename has to reach both.
 */
#include "platform/app/Sandbox.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshBuilder.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UiSprites.h"

namespace Engine {

namespace {

constexpr float Tau = glm::two_pi<float>();

class Spinner : public Component {
public:
    glm::vec3 degreesPerSecond{0.0f, 45.0f, 0.0f};
    // Scaling by the frame time keeps the speed independent of the frame rate: 40 degrees per
    // second over a 0.05 s frame is 2 degrees.
    void Update() override { transform().Rotate(degreesPerSecond * Time::deltaTime()); }
};

// The figure's bones, looked up once so poses don't search by name every frame.
class Rig : public Component {
public:
    // BuildFigure fills these in after adding the component. The pose functions check for the Rig
    // but not for single bones, so the bones they use have to be set before a clip is sampled.
    Ref<Transform> hips, spine, chest, head, upperArmL, lowerArmL, upperArmR, lowerArmR, upperLegL, lowerLegL,
        upperLegR, lowerLegR;
    // Rest height of the hips above the model's origin. Poses add their bob to this value and not
    // to the current height, so the figure can't drift up or down over time.
    float hipsHeight = 0.95f;
};

// Walks the figure down the runway towards the camera, strikes a pose, turns and walks back.
class RunwayDirector : public Component {
public:
    // Local z range of the walk, and its speed in units per second. The camera stands at negative
    // z, so nearZ is the end closest to it. The 4.9 units between the ends take about 5.4 seconds.
    float nearZ = 0.6f, farZ = 5.6f, walkSpeed = 0.9f;

    // Runs one step of the cycle. The near end goes through Posing and then Turning, the far end
    // straight to Turning, and a finished turn flips the direction before walking resumes.
    void Update() override {
        auto* animator = GetComponent<Animator>();
        if (!animator) return;
        Transform& t = transform();
        const float dt = Time::deltaTime();
        switch (phase_) {
            case Phase::Walking: {
                animator->SetBool("walking", true);
                const float direction = towardsCamera_ ? -1.0f : 1.0f;
                t.localPosition.z += direction * walkSpeed * dt;
                // Each end is tested only while walking towards it. A step that overshoots nearZ
                // therefore can't set off the same end again when the figure walks away.
                if (towardsCamera_ && t.localPosition.z <= nearZ) {
                    animator->SetBool("walking", false);
                    animator->SetTrigger("pose");
                    Enter(Phase::Posing);
                } else if (!towardsCamera_ && t.localPosition.z >= farZ) {
                    // walking stays true here, so the figure keeps stepping through the far turn.
                    // After a pose it is false, and the figure turns from a standing idle.
                    Enter(Phase::Turning);
                }
                break;
            }
            case Phase::Posing:
                animator->SetBool("walking", false);
                // Longer than the 1.6 s Pose clip, so the clip can play to its end before the turn
                // begins.
                if (timer_ > 1.8f) Enter(Phase::Turning);
                break;
            case Phase::Turning: {
                // The near turn runs from 180 to 360 degrees and the far turn from 0 to 180. Yaw
                // 180 faces the camera, and 360 is the same heading as 0, so each turn starts
                // where the other one ended. A near turn at 0.3 s has k = 0.5 and stands at 270.
                const float from = towardsCamera_ ? 180.0f : 0.0f;
                // The clamp makes the last step land exactly on the end heading, even when the
                // timer has run past 0.6.
                const float k = std::min(timer_ / 0.6f, 1.0f);
                t.SetLocalEulerAngles({0.0f, from + 180.0f * k, 0.0f});
                if (k >= 1.0f) {
                    towardsCamera_ = !towardsCamera_;
                    Enter(Phase::Walking);
                }
                break;
            }
        }
        // Counted after the switch, so a phase entered in this frame starts with one frame's time
        // already on its timer.
        timer_ += dt;
    }

private:
    enum class Phase { Walking, Posing, Turning };
    // Phase changes go through here so that timer_ is the time spent in the current phase; both
    // the pose length and the turn angle depend on that.
    void Enter(Phase p) {
        phase_ = p;
        timer_ = 0.0f;
    }
    Phase phase_ = Phase::Walking;
    bool towardsCamera_ = true;
    float timer_ = 0.0f;
};

MaterialPtr Lit(const char* name, uint32_t rgb) {
    return Material::Create(name, Color::FromHex(rgb));
}

// Position and scale are local to the parent, so a scaled or rotated parent changes the result.
// The primitive has to come with a MeshRenderer, whose material list is replaced by the single
// material given.
GameObject* Place(PrimitiveType type, const char* name, const MaterialPtr& material, glm::vec3 position,
                  glm::vec3 scale = glm::vec3(1.0f), Transform* parent = nullptr) {
    GameObject* go = CreatePrimitive(type, name, parent);
    go->GetComponent<MeshRenderer>()->materials = {material};
    go->transform().localPosition = position;
    go->transform().localScale = scale;
    return go;
}

// A joint is an empty object without a renderer. Its position is the offset from the parent joint,
// so rotating one bone carries the chain below it along.
Transform* Bone(const char* name, Transform* parent, glm::vec3 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = position;
    return &go->transform();
}

// The figure's front is +z, so a positive angle swings a hanging limb backwards and a negative one
// forwards. That is why knees bend with positive angles and elbows with negative ones.
glm::quat RotX(float degrees) {
    return AngleAxis(degrees, Vec3Right);
}
// A positive angle swings a hanging limb towards +x. That is outwards for the right arm and
// inwards for the left, hence the mirrored signs in the poses.
glm::quat RotZ(float degrees) {
    return AngleAxis(degrees, Vec3Forward);
}

// The three pose functions write the same set of bones, with absolute values, so none of them
// inherits a leftover angle from the clip before it. A bone added to one pose needs a value in the
// other two as well; the chest is left alone by all three. Here one unit of t is one full sway: at
// t = 0.25 the hips are at 0.958 and the spine leans 2 degrees.
void PoseIdle(GameObject& root, float t) {
    auto* rig = root.GetComponent<Rig>();
    if (!rig) return;
    const float s = std::sin(Tau * t);
    rig->hips->localPosition.y = rig->hipsHeight + 0.008f * s;
    // glm takes w first, so this is the identity, no rotation. It clears the turn that Walk and
    // Pose give the hips.
    rig->hips->localRotation = glm::quat(1, 0, 0, 0);
    rig->spine->localRotation = RotZ(2.0f * s);
    // The offset of 1 radian keeps the head from peaking together with the spine.
    rig->head->localRotation = RotX(3.0f * std::sin(Tau * t + 1.0f));
    rig->upperArmL->localRotation = RotZ(-8.0f - 2.0f * s);
    rig->upperArmR->localRotation = RotZ(8.0f + 2.0f * s);
    rig->lowerArmL->localRotation = rig->lowerArmR->localRotation = RotX(-10.0f);
    for (Transform* leg :
         {rig->upperLegL.Get(), rig->upperLegR.Get(), rig->lowerLegL.Get(), rig->lowerLegR.Get()})
        leg->localRotation = glm::quat(1, 0, 0, 0);
}

// One unit of t is a full stride of both legs. At t = 0.25, s is 1: the left thigh is 28 degrees
// forward and the right one 28 back, while the left arm is 24 back and the right arm 24 forward.
void PoseWalk(GameObject& root, float t) {
    auto* rig = root.GetComponent<Rig>();
    if (!rig) return;
    const float phase = Tau * t;
    const float s = std::sin(phase);
    // A runway walk: long strides, hips bobbing twice per cycle, arms against the legs.
    rig->hips->localPosition.y = rig->hipsHeight + 0.025f * std::fabs(std::cos(phase));
    // The spine turns against the hips, so the chest and head above it keep only 6 - 4 = 2 degrees
    // of the sway at its widest.
    rig->hips->localRotation = AngleAxis(6.0f * s, Vec3Up);
    rig->spine->localRotation = AngleAxis(-4.0f * s, Vec3Up);
    rig->head->localRotation = glm::quat(1, 0, 0, 0);
    rig->upperLegL->localRotation = RotX(-28.0f * s);
    rig->upperLegR->localRotation = RotX(28.0f * s);
    // A knee bends one way only, so the negative half of the wave is cut to 0 and the leg stays
    // straight. The right leg uses the negated wave, so the knees take turns: at t = 0 the left is
    // bent about 42 degrees and the right 0. The 1.2 radians put the deepest bend where the thigh
    // is still coming forward.
    rig->lowerLegL->localRotation = RotX(std::max(0.0f, 45.0f * std::sin(phase + 1.2f)));
    rig->lowerLegR->localRotation = RotX(std::max(0.0f, -45.0f * std::sin(phase + 1.2f)));
    // The right-hand rotation applies first: the arm swings back or forth, then the whole swing is
    // tilted 7 degrees away from the body.
    rig->upperArmL->localRotation = RotZ(-7.0f) * RotX(24.0f * s);
    rig->upperArmR->localRotation = RotZ(7.0f) * RotX(-24.0f * s);
    rig->lowerArmL->localRotation = rig->lowerArmR->localRotation = RotX(-15.0f);
}

// The limb angles are scaled by ease, so t = 0 is the rest pose with arms hanging, and the full
// pose is reached at t = 0.25.
void PoseStrike(GameObject& root, float t) {
    auto* rig = root.GetComponent<Rig>();
    if (!rig) return;
    // Up quickly, hold, and a little wave of the right hand.
    const float up = std::min(t / 0.25f, 1.0f);
    // A smoothstep curve, which starts and stops without a jerk. At t = 0.0625, up is 0.25 and
    // ease is 0.0625 * 2.5, about 0.156; from t = 0.25 on it stays at 1.
    const float ease = up * up * (3.0f - 2.0f * up);
    rig->hips->localPosition.y = rig->hipsHeight;
    rig->hips->localRotation = AngleAxis(-12.0f * ease, Vec3Up);
    rig->spine->localRotation = RotZ(4.0f * ease);
    rig->head->localRotation = RotZ(-8.0f * ease);
    rig->upperArmL->localRotation = RotZ(-30.0f * ease) * RotX(-20.0f * ease);
    rig->lowerArmL->localRotation = RotX(-70.0f * ease);
    // 150 degrees outwards lifts the hand above the shoulder. The forearm then waves 15 degrees to
    // either side, twice per unit of t.
    rig->upperArmR->localRotation = RotZ(150.0f * ease);
    rig->lowerArmR->localRotation = RotZ(15.0f * std::sin(Tau * 2.0f * t) * ease);
    rig->upperLegL->localRotation = RotZ(-6.0f * ease);
    rig->upperLegR->localRotation = RotX(-10.0f * ease);
    rig->lowerLegL->localRotation = glm::quat(1, 0, 0, 0);
    rig->lowerLegR->localRotation = RotX(20.0f * ease);
}

// Built on the first call and shared by later ones, so a change to the returned controller reaches
// each figure that uses it. Idle and Walk follow the walking flag. Pose can start from any state
// and leaves for Idle when its clip ends; if walking is still set by then, Idle passes straight on
// to Walk.
AnimatorControllerPtr FigureController() {
    static AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Model";
        c->AddParameter("walking", AnimatorControllerParameterType::Bool);
        c->AddParameter("pose", AnimatorControllerParameterType::Trigger);
        // Walk reads its speed from this parameter, and RunwayDirector sets only walking and pose,
        // so the default of 1 is what the clip runs with.
        c->AddParameter("walkSpeed", AnimatorControllerParameterType::Float).defaultFloat = 1.0f;
        // Clips hold a function instead of keyframes. A plain function pointer can't capture
        // anything, which is why the poses find their bones through the Rig on the root object
        // they are given.
        auto clip = [](const char* name, float length, bool loop, void (*pose)(GameObject&, float)) {
            auto k = std::make_shared<AnimationClip>();
            k->name = name;
            k->length = length;
            k->loop = loop;
            k->sample = pose;
            return k;
        };
        c->AddState("Idle", clip("Idle", 2.4f, true, PoseIdle));
        c->AddState("Walk", clip("Walk", 1.1f, true, PoseWalk)).speedParameter = "walkSpeed";
        c->AddState("Pose", clip("Pose", 1.6f, false, PoseStrike));
        c->AddTransition("Idle", "Walk").AddCondition(AnimatorConditionMode::If, 0, "walking");
        c->AddTransition("Walk", "Idle").AddCondition(AnimatorConditionMode::IfNot, 0, "walking");
        c->AddAnyStateTransition("Pose").AddCondition(AnimatorConditionMode::If, 0, "pose");
        c->AddTransition("Pose", "Idle").ExitTime(1.0f);
        return c;
    }();
    return shared;
}

// Builds the bones first, then the mesh that refers to them, then the components that move them.
// Rig, Animator and RunwayDirector all go on the model's root, because the director looks for the
// Animator on its own object and the poses look for the Rig on the root.
GameObject* BuildFigure(Transform* parent, glm::vec3 position) {
    GameObject* model = GameObject::Create("Model", parent);
    model->transform().localPosition = position;
    model->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera

    auto* rig = model->AddComponent<Rig>();
    // Offsets add up along the chain. Above the model's origin the hips are at 0.95, the spine at
    // 1.13, the chest at 1.35 and the head at 1.65; the knees are at 0.95 - 0.04 - 0.45 = 0.46.
    Transform* hips = Bone("Hips", &model->transform(), {0, rig->hipsHeight, 0});
    Transform* spine = Bone("Spine", hips, {0, 0.18f, 0});
    Transform* chest = Bone("Chest", spine, {0, 0.22f, 0});
    Transform* head = Bone("Head", chest, {0, 0.3f, 0});
    Transform* upperArmL = Bone("UpperArm.L", chest, {-0.19f, 0.14f, 0});
    Transform* lowerArmL = Bone("LowerArm.L", upperArmL, {0, -0.3f, 0});
    Transform* upperArmR = Bone("UpperArm.R", chest, {0.19f, 0.14f, 0});
    Transform* lowerArmR = Bone("LowerArm.R", upperArmR, {0, -0.3f, 0});
    Transform* upperLegL = Bone("UpperLeg.L", hips, {-0.09f, -0.04f, 0});
    Transform* lowerLegL = Bone("LowerLeg.L", upperLegL, {0, -0.45f, 0});
    Transform* upperLegR = Bone("UpperLeg.R", hips, {0.09f, -0.04f, 0});
    Transform* lowerLegR = Bone("LowerLeg.R", upperLegR, {0, -0.45f, 0});
    rig->hips = hips;
    rig->spine = spine;
    rig->chest = chest;
    rig->head = head;
    rig->upperArmL = upperArmL;
    rig->lowerArmL = lowerArmL;
    rig->upperArmR = upperArmR;
    rig->lowerArmR = lowerArmR;
    rig->upperLegL = upperLegL;
    rig->lowerLegL = lowerLegL;
    rig->upperLegR = upperLegR;
    rig->lowerLegR = lowerLegR;

    GameObject* body = GameObject::Create("Body", &model->transform());
    std::vector<Ref<Transform>> bones{hips,      spine,     chest,     head,      upperArmL, lowerArmL,
                                      upperArmR, lowerArmR, upperLegL, lowerLegL, upperLegR, lowerLegR};
    // Slots count through the renderer's material list set further down, so both have to keep the
    // same order: Hair is 2 and takes the third material.
    enum Slot { Skin, Dress, Hair, Shoes };
    // Positions in the bones list above, so BHead is 3 and bones[3] is the head. A bone inserted
    // in only one of the two places would tie the parts after it to the wrong joints.
    enum BoneIndex {
        BHips,
        BSpine,
        BChest,
        BHead,
        BUpperArmL,
        BLowerArmL,
        BUpperArmR,
        BLowerArmR,
        BUpperLegL,
        BLowerLegL,
        BUpperLegR,
        BLowerLegR
    };
    auto at = [](glm::vec3 p, glm::vec3 s = glm::vec3(1.0f)) {
        // The scale applies before the move, so p is in unscaled bone units. The torso's 0.72
        // flattens its 0.13 radius to about 0.094 from front to back without shifting it.
        return glm::scale(glm::translate(glm::mat4(1.0f), p), s);
    };
    // The parts outlive the builder's Build call, which copies them.
    auto head0 = Primitives::Sphere(0.12f, 20, 14);
    auto hair = Primitives::Sphere(0.13f, 20, 14);
    auto neck = Primitives::Cylinder(0.04f, 0.12f, 10);
    auto torso = Primitives::Capsule(0.13f, 0.46f, 16, 4);
    auto waist = Primitives::Cylinder(0.1f, 0.2f, 16);
    auto skirt = Primitives::Cone(0.3f, 0.55f, 24);
    auto upperArm = Primitives::Capsule(0.042f, 0.32f, 10, 3);
    auto lowerArm = Primitives::Capsule(0.036f, 0.3f, 10, 3);
    auto upperLeg = Primitives::Capsule(0.058f, 0.48f, 10, 3);
    auto lowerLeg = Primitives::Capsule(0.048f, 0.46f, 10, 3);
    auto shoe = Primitives::Box({0.085f, 0.07f, 0.2f});
    SkinnedMeshBuilder builder(body->transform(), bones);
    builder.AddPart(*head0, BHead, Skin, at({0, 0.12f, 0}));
    // Slightly larger than the head but set back: in front the hair reaches 0.13 - 0.025 = 0.105
    // and the head 0.12, so the face shows through.
    builder.AddPart(*hair, BHead, Hair, at({0, 0.15f, -0.025f}, {1.05f, 0.95f, 1.0f}));
    builder.AddPart(*neck, BChest, Skin, at({0, 0.27f, 0}));
    builder.AddPart(*torso, BChest, Dress, at({0, 0.03f, 0}, {1.0f, 1.0f, 0.72f}));
    builder.AddPart(*waist, BSpine, Dress, at({0, 0.05f, 0}, {1.0f, 1.0f, 0.8f}));
    builder.AddPart(*skirt, BHips, Dress, at({0, -0.14f, 0}));
    // The centre sits halfway between the shoulder and the elbow 0.3 below it, so the arm turns
    // about its upper end and not about its middle.
    builder.AddPart(*upperArm, BUpperArmL, Skin, at({0, -0.15f, 0}));
    builder.AddPart(*lowerArm, BLowerArmL, Skin, at({0, -0.14f, 0}));
    builder.AddPart(*upperArm, BUpperArmR, Skin, at({0, -0.15f, 0}));
    builder.AddPart(*lowerArm, BLowerArmR, Skin, at({0, -0.14f, 0}));
    builder.AddPart(*upperLeg, BUpperLegL, Skin, at({0, -0.22f, 0}));
    builder.AddPart(*lowerLeg, BLowerLegL, Skin, at({0, -0.21f, 0}));
    builder.AddPart(*upperLeg, BUpperLegR, Skin, at({0, -0.22f, 0}));
    builder.AddPart(*lowerLeg, BLowerLegR, Skin, at({0, -0.21f, 0}));
    // 0.43 below the knee puts the shoe's centre 0.03 above the model's origin, which makes the
    // origin the ground the figure stands on. The 0.04 moves the toes to the front.
    builder.AddPart(*shoe, BLowerLegL, Shoes, at({0, -0.43f, 0.04f}));
    builder.AddPart(*shoe, BLowerLegR, Shoes, at({0, -0.43f, 0.04f}));
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = builder.Build("Model");
    // The same list, in the same order, that the builder was given, since the mesh parts were
    // assigned by bone index.
    skinned->bones = bones;
    skinned->materials = {Lit("Skin", 0xf2c6a0), Lit("Dress", 0xe23d7b), Lit("Hair", 0x3a2418),
                          Lit("Shoes", 0x1f1a24)};

    auto* animator = model->AddComponent<Animator>();
    animator->runtimeAnimatorController = FigureController();
    model->AddComponent<RunwayDirector>();

    GameObject* label = GameObject::Create("NameLabel", &model->transform());
    // The hair ends near 1.65 + 0.15 + 0.12 = 1.92, so the label floats just above it. It hangs
    // from the model and not from the head, so the poses don't shake it.
    label->transform().localPosition = {0.0f, 2.05f, 0.0f};
    auto* name = label->AddComponent<TextMesh>();
    name->text = "Ava  9.5";
    name->color = Color::FromHex(0xfff3a6);
    name->characterSize = 0.2f;
    name->bold = true;
    name->faceCamera = true;
    return model;
}

// A small outfit picture, drawn once from meshes into a texture and shown on an easel.
void BuildOutfitPoster(Transform* parent, glm::vec3 position) {
    GameObject* outfit = GameObject::Create("PosterOutfit", parent);
    outfit->transform().localPosition = {0.0f, -50.0f, 0.0f};  // out of the way; only its picture shows
    auto dress = Material::Create("PosterDress", Color::FromHex(0x7b5cff));
    auto belt = Material::Create("PosterBelt", Color::FromHex(0xffd166));
    Place(PrimitiveType::Cone, "Skirt", dress, {0, 0, 0}, {1.2f, 1.3f, 1.2f}, &outfit->transform());
    Place(PrimitiveType::Capsule, "Top", dress, {0, 0.75f, 0}, {0.5f, 0.35f, 0.38f}, &outfit->transform());
    GameObject* ring =
        Place(PrimitiveType::Torus, "Belt", belt, {0, 0.42f, 0}, {0.62f, 0.62f, 0.62f}, &outfit->transform());
    ring->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    TexturePtr picture =
        RenderObjectToTexture(*outfit, 192, 256, ObjectShot{.viewDirection = {0.0f, -0.35f, 1.0f}});
    // Switched off only after the picture has been taken; the poster needs just the texture from
    // here on.
    outfit->SetActive(false);

    auto board = Material::Create("Easel", Color::FromHex(0x6d4c41));
    // Raised by half its height of 1.5, so the board's lower edge rests at the given position.
    GameObject* easel = Place(PrimitiveType::Box, "Easel", board, position + glm::vec3(0, 0.75f, 0.02f),
                              {1.0f, 1.5f, 0.04f}, parent);
    easel->transform().SetLocalEulerAngles({-8.0f, -20.0f, 0.0f});
    GameObject* poster = GameObject::Create("Poster", &easel->transform());
    // The board's z scale of 0.04 shrinks this to 0.024 units, just past its half thickness of
    // 0.02.
    poster->transform().localPosition = {0.0f, 0.05f, -0.6f};  // just in front of the board, in its space
    // Cancels the board's scale of 1.0 by 1.5, which would otherwise stretch the picture. At 220
    // pixels per unit, 192 by 256 pixels become about 0.87 by 1.16 units and fit on the board.
    poster->transform().localScale = {1.0f / 1.0f, 1.0f / 1.5f, 1.0f};
    auto* sprite = poster->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(picture, "OutfitPicture");
    sprite->pixelsPerUnit = 220.0f;
    sprite->color = Color::White();
}

void BuildSpeechBubble(Transform* parent, glm::vec3 position) {
    GameObject* bubble = GameObject::Create("SpeechBubble", parent);
    bubble->transform().localPosition = position;
    auto* back = bubble->AddComponent<SpriteRenderer>();
    RoundedRectStyle style;
    style.radius = 40;
    style.outline = 6;
    style.fill = Color(1.0f, 1.0f, 1.0f, 0.92f);
    style.outlineColor = Color::FromHex(0xe23d7b);
    back->sprite = Sprite::FromTexture(UiSprites::RasterizeRoundedRect(300, 130, style), "Bubble");
    // 300 by 130 pixels at 250 per unit make a bubble of 1.2 by 0.52 units.
    back->pixelsPerUnit = 250.0f;
    // A child of the bubble, so the turn at the end moves both together.
    GameObject* words = GameObject::Create("Words", &bubble->transform());
    words->transform().localPosition = {0.0f, 0.0f, -0.01f};
    auto* text = words->AddComponent<TextMesh>();
    text->text = "好漂亮! Stunning!";
    text->color = Color::FromHex(0x3a2418);
    text->characterSize = 0.11f;
    text->sortingOrder = 1;  // over the bubble, whatever the distances say
    // Turned a little towards the camera.
    bubble->transform().SetLocalEulerAngles({0.0f, -15.0f, 0.0f});
}

void BuildConfetti(Transform* parent, glm::vec3 position) {
    GameObject* go = GameObject::Create("Confetti", parent);
    go->transform().localPosition = position;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 2.5f;
    ps->main.loop = true;
    ps->main.startLifetime = {1.8f, 2.6f};
    ps->main.startSpeed = {3.5f, 6.0f};
    ps->main.startSize = {0.07f, 0.13f};
    ps->main.startColor = ColorMinMax(Color::FromHex(0xff5fa2), Color::FromHex(0xffe066));
    ps->main.gravityModifier = 0.45f;
    ps->main.startRotation3D = true;
    ps->main.startRotationX = {0.0f, 360.0f};
    ps->main.startRotationY = {0.0f, 360.0f};
    ps->main.startRotationZ = {0.0f, 360.0f};
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->rotationOverLifetime = {true, {-360.0f, 360.0f}, {-180.0f, 180.0f}, {-360.0f, 360.0f}};
    ps->emission.rateOverTime = 6.0f;
    // 90 pieces at the start of each 2.5 s loop, on top of the steady 6 per second: about 105 per
    // loop.
    ps->emission.bursts = {{0.0f, 90, 1, 0.0f}};
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 28.0f;
    ps->shape.radius = 0.4f;
    ps->colorOverLifetime = {true, Color::White(), Color(1.0f, 1.0f, 1.0f, 0.0f)};
    auto paper = Material::Create("Confetti", Color::White());
    // The pieces tumble about all three axes, so both of their faces come into view. The blend
    // mode below is needed for the fade to alpha 0 to show.
    paper->doubleSided = true;
    paper->blendMode = BlendMode::Transparent;
    ps->materials = {paper};
    // A fixed seed, with the automatic one switched off, repeats the same random sequence on each
    // run.
    ps->randomSeed = 7;
    ps->useAutoRandomSeed = false;
}

}  // namespace

void BuildSandboxWorld(Scene&) {
    // Comes first, so that settings not assigned below don't carry over from an earlier scene.
    RenderSettings::Reset();
    RenderSettings::skybox = Material::CreateSky(Color::FromHex(0x2d1b69), Color::FromHex(0xf6a9c8),
                                                 Color::FromHex(0x4a3b63), 0.6f);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.022f;
    RenderSettings::fogColor = Color::FromHex(0xf6a9c8);  // the sky's horizon, so the floor melts into it
    RenderSettings::ambientLight = Color(0.45f, 0.40f, 0.50f);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 56.0f;
    camera->farClipPlane = 200.0f;
    cameraObject->transform().localPosition = {0.0f, 3.3f, -6.8f};
    cameraObject->transform().LookAt({0.0f, 0.9f, 3.2f});

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.95f;
    sun->transform().SetLocalEulerAngles({48.0f, -35.0f, 0.0f});

    // The canvas buttons find their targets by the paths Stage/Model and Stage/Confetti, so
    // renaming this object or either child disconnects them.
    GameObject* stage = GameObject::Create("Stage");
    Transform* s = &stage->transform();
    auto floor = Material::Create("Floor", Color::FromHex(0xcfc3e6));
    GameObject* ground = GameObject::Create("Floor", s);
    ground->AddComponent<MeshFilter>(Primitives::Plane(240.0f, 240.0f, 16));
    ground->AddComponent<MeshRenderer>()->materials = {floor};
    // Centred at 0.06 and 0.12 high, so its top is at 0.12, the height the figure is placed at
    // below. It spans z from -1.5 to 9.5, which covers the whole walk.
    Place(PrimitiveType::Box, "Runway", Lit("Runway", 0xf7f1ff), {0.0f, 0.06f, 4.0f}, {1.5f, 0.12f, 11.0f},
          s);
    // The strip begins at 0.75, exactly where the 1.5 wide runway ends, and stands 0.02 above it.
    Place(PrimitiveType::Box, "RunwayEdge.L", Lit("Gold", 0xf5c542), {-0.78f, 0.07f, 4.0f},
          {0.06f, 0.14f, 11.0f}, s);
    Place(PrimitiveType::Box, "RunwayEdge.R", Lit("Gold", 0xf5c542), {0.78f, 0.07f, 4.0f},
          {0.06f, 0.14f, 11.0f}, s);

    // Pedestals with one of each primitive, turning.
    struct Exhibit {
        PrimitiveType type;
        const char* name;
        uint32_t color;
        glm::vec3 position;
        glm::vec3 scale;
        const char* score;
    };
    const Exhibit exhibits[] = {
        {PrimitiveType::Box, "Box", 0x4cc9f0, {-1.75f, 0.0f, 1.0f}, glm::vec3(0.5f), "8.5"},
        {PrimitiveType::Sphere, "Sphere", 0xf72585, {1.75f, 0.0f, 1.0f}, glm::vec3(0.55f), "9.0"},
        {PrimitiveType::Torus, "Torus", 0xffd166, {-1.9f, 0.0f, 3.8f}, glm::vec3(0.8f), "7.5"},
        {PrimitiveType::Cone, "Cone", 0x06d6a0, {1.9f, 0.0f, 3.8f}, glm::vec3(0.55f, 0.75f, 0.55f), "10"},
        {PrimitiveType::Capsule, "Capsule", 0x9b5de5, {-2.1f, 0.0f, 6.6f}, glm::vec3(0.32f), "6.0"},
        {PrimitiveType::Cylinder,
         "Cylinder",
         0xff8c42,
         {2.1f, 0.0f, 6.6f},
         glm::vec3(0.4f, 0.3f, 0.4f),
         "8.0"},
    };
    auto pedestal = Lit("Pedestal", 0xfaf7ff);
    for (const Exhibit& e : exhibits) {
        GameObject* base = Place(PrimitiveType::Cylinder, "Pedestal", pedestal,
                                 e.position + glm::vec3(0, 0.35f, 0), {0.6f, 0.35f, 0.6f}, s);
        base->name = std::string("Pedestal.") + e.name;
        GameObject* shape =
            Place(e.type, e.name, Lit(e.name, e.color), e.position + glm::vec3(0, 1.25f, 0), e.scale, s);
        shape->transform().SetLocalEulerAngles({20.0f, 30.0f, 10.0f});
        shape->AddComponent<Spinner>()->degreesPerSecond = {0.0f, 40.0f, 0.0f};
        // Hangs from the stage and not from the shape, so the score neither spins nor takes on the
        // exhibit's scale.
        GameObject* score = GameObject::Create(std::string("Score.") + e.name, s);
        score->transform().localPosition = e.position + glm::vec3(0, 1.95f, 0);
        auto* label = score->AddComponent<TextMesh>();
        label->text = e.score;
        label->color = Color::White();
        label->characterSize = 0.28f;
        label->bold = true;
        label->faceCamera = true;
    }

    // Starts inside the walk's range, so the first leg is shorter: 3.9 units to nearZ, about 4.3
    // seconds.
    BuildFigure(s, {0.0f, 0.12f, 4.5f});
    BuildSpeechBubble(s, {1.0f, 2.6f, 2.2f});
    BuildConfetti(s, {0.0f, 0.15f, 7.5f});
    BuildOutfitPoster(s, {-1.5f, 0.0f, 8.8f});
}

void BuildSandboxScene(Scene& scene) {
    BuildSandboxWorld(scene);
    BuildSandboxCanvas(scene);
}

}  // namespace Engine
