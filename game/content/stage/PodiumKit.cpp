#include "game/content/stage/PodiumKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/content/stage/StageKit.h"
#include "game/judging/JudgeAnimatorController.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Jury.h"
#include "game/judging/Podium.h"
#include "game/judging/PointDisplayer.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using namespace Engine;
using P = PrimitiveType;
namespace L = PodiumLayout;

namespace {

Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return Color::FromHex(rgb, alpha);
}

const Color StageFloor = Hex(0xfff0f6), Gold = Hex(0xffb703), Violet = Hex(0x6a3df0), Pink = Hex(0xff4f9a),
            Glow = Hex(0x7ef9ff), Ink = Hex(0x2b1b45), Steel = Hex(0x3a3550);

// Pictures in unit coordinates (0..1, y down), 4x4 supersampled, painted over each other.
class Picture {
public:
    // Paints nothing when no pixels are needed (a headless run): the sprite keeps its size only.
    explicit Picture(int size)
        : size_(size),
          pixels_(TexturePixels::Needed() ? static_cast<size_t>(size) * size : 0, Color::Clear()) {}

    void Fill(Color color, const std::function<bool(glm::vec2)>& inside) {
        if (pixels_.empty()) return;
        constexpr int samples = 4;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx)
                        hits +=
                            inside({(x + (sx + 0.5f) / samples) / size_, (y + (sy + 0.5f) / samples) / size_})
                                ? 1
                                : 0;
                if (hits > 0) Blend(pixels_[static_cast<size_t>(y) * size_ + x], color, hits / 16.0f);
            }
    }
    void Disc(glm::vec2 centre, float radius, Color color) {
        Fill(color, [=](glm::vec2 p) { return glm::length(p - centre) <= radius; });
    }
    void Ellipse(glm::vec2 centre, glm::vec2 radii, Color color) {
        Fill(color, [=](glm::vec2 p) {
            const glm::vec2 d = (p - centre) / radii;
            return glm::dot(d, d) <= 1.0f;
        });
    }
    // A band of the circle around centre between two radii, where the angle (0 = right, downwards
    // positive, as y grows down) lies in [from, to] radians.
    void Arc(glm::vec2 centre, float inner, float outer, float from, float to, Color color) {
        Fill(color, [=](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            const float r = glm::length(d), a = std::atan2(d.y, d.x);
            return r >= inner && r <= outer && a >= from && a <= to;
        });
    }
    void Heart(glm::vec2 centre, float size, Color color) {
        Fill(color, [=](glm::vec2 p) {
            const float x = (p.x - centre.x) / size, y = (centre.y - p.y) / size;
            const float a = x * x + y * y - 1.0f;
            return a * a * a - x * x * y * y * y <= 0.0f;
        });
    }
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
        Fill(color, [=](glm::vec2 p) {
            auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
                return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
            };
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
        });
    }

    SpritePtr ToSprite(const std::string& name) const {
        auto texture = std::make_shared<Texture>(size_, size_);
        texture->name = name;
        texture->readable = false;  // only ever drawn
        for (size_t i = 0; texture->hasPixels() && i < pixels_.size(); ++i) {
            const Color& c = pixels_[i];
            const float channels[] = {c.r, c.g, c.b, c.a};
            for (size_t k = 0; k < 4; ++k)
                texture->rgba[i * 4 + k] =
                    static_cast<uint8_t>(std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f));
        }
        return Sprite::FromTexture(texture, name);
    }

private:
    static void Blend(Color& dst, Color src, float coverage) {
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA);
    }

    int size_;
    std::vector<Color> pixels_;
};

constexpr float Pi = 3.14159265f;

SpritePtr DrawFace(bool perfect) {
    Picture p(128);
    const glm::vec2 c(0.5f, 0.5f);
    if (perfect) {
        p.Disc(c, 0.47f, Hex(0xe09a00));
        p.Disc(c, 0.43f, Hex(0xffd23f));
        p.Ellipse({0.5f, 0.38f}, {0.3f, 0.16f}, Hex(0xffe27a));  // a soft highlight on the brow
        p.Heart({0.33f, 0.42f}, 0.09f, Hex(0xff2d6f));
        p.Heart({0.67f, 0.42f}, 0.09f, Hex(0xff2d6f));
        p.Ellipse({0.24f, 0.6f}, {0.07f, 0.04f}, Hex(0xff8fab, 0.8f));
        p.Ellipse({0.76f, 0.6f}, {0.07f, 0.04f}, Hex(0xff8fab, 0.8f));
        // A wide open smile.
        p.Fill(Hex(0x6b2a1a), [](glm::vec2 q) {
            const glm::vec2 d = (q - glm::vec2(0.5f, 0.6f)) / glm::vec2(0.22f, 0.17f);
            return q.y >= 0.6f && glm::dot(d, d) <= 1.0f;
        });
        p.Fill(Hex(0xff6b81), [](glm::vec2 q) {
            const glm::vec2 d = (q - glm::vec2(0.5f, 0.74f)) / glm::vec2(0.1f, 0.05f);
            return q.y <= 0.77f && glm::dot(d, d) <= 1.0f;
        });
        return p.ToSprite("PerfectFace");
    }
    p.Disc(c, 0.47f, Hex(0x5d6f8c));
    p.Disc(c, 0.43f, Hex(0x9fb3cf));
    p.Ellipse({0.36f, 0.44f}, {0.045f, 0.065f}, Ink);
    p.Ellipse({0.64f, 0.44f}, {0.045f, 0.065f}, Ink);
    // Brows slanting up towards the middle, and a frown.
    p.Triangle({0.25f, 0.33f}, {0.43f, 0.28f}, {0.43f, 0.31f}, Ink);
    p.Triangle({0.75f, 0.33f}, {0.57f, 0.28f}, {0.57f, 0.31f}, Ink);
    p.Arc({0.5f, 0.84f}, 0.16f, 0.2f, -Pi * 0.78f, -Pi * 0.22f, Ink);
    p.Fill(Hex(0x66d1ff), [](glm::vec2 q) {  // a drop of sweat
        const glm::vec2 d = (q - glm::vec2(0.8f, 0.3f)) / glm::vec2(0.05f, 0.06f);
        return glm::dot(d, d) <= 1.0f ||
               (q.y < 0.3f && q.y > 0.17f && std::abs(q.x - 0.8f) < (q.y - 0.17f) * 0.4f);
    });
    return p.ToSprite("NullFace");
}

SpritePtr DrawBubble() {
    Picture p(128);
    const Color outline = Pink, fill = Color::White();
    p.Disc({0.5f, 0.44f}, 0.42f, outline);
    p.Triangle({0.36f, 0.74f}, {0.6f, 0.74f}, {0.44f, 0.98f}, outline);
    p.Disc({0.5f, 0.44f}, 0.37f, fill);
    p.Triangle({0.41f, 0.74f}, {0.55f, 0.74f}, {0.455f, 0.9f}, fill);
    return p.ToSprite("EmojiBubble");
}

// A rotation whose forward (+z) points along dir, up kept near +y.
glm::quat LookRotation(glm::vec3 dir) {
    dir = glm::normalize(dir);
    const glm::vec3 right = glm::normalize(glm::cross(Vec3Up, dir));
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir)));
}

Transform& Mark(const std::string& name, Transform& parent, glm::vec3 position) {
    GameObject* marker = GameObject::Create(name, &parent);
    marker->transform().localPosition = position;
    return marker->transform();
}

// A camera mark placed so that, once the podium sequence adds its offset, the camera sits at `eye` looking
// at `target`.
Transform& CameraMark(const std::string& name, Transform& parent, glm::vec3 eye, glm::vec3 offset,
                      glm::vec3 target) {
    Transform& mark = Mark(name, parent, eye - offset);
    mark.localRotation = LookRotation(target - eye);
    return mark;
}

MaterialPtr Glass(Color color) {
    auto material = Material::Create("Glass", color, MaterialShader::Unlit);
    material->blendMode = BlendMode::Transparent;
    material->doubleSided = true;
    material->receiveFog = false;
    return material;
}

TextMesh& Label(const std::string& name, Transform& parent, glm::vec3 position, const std::string& text,
                float size, Color color, int order) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().localPosition = position;
    auto* label = object->AddComponent<TextMesh>();
    label->text = text;
    label->characterSize = size;
    label->color = color;
    label->bold = true;
    label->sortingOrder = order;
    return *label;
}

// The floor, the rim, a spotlight pool and beam on the models, the entry arch and the lamp truss.
void BuildStage(Transform& stage) {
    const float z = L::StageCentreZ;
    Prop(P::Cylinder, "StageRim", stage, {0.0f, 0.05f, z}, {6.9f, 0.05f, 6.9f}, Gold);
    Prop(P::Cylinder, "StageFloor", stage, {0.0f, L::StageHeight * 0.5f, z},
         {6.6f, L::StageHeight * 0.5f, 6.6f}, StageFloor);
    for (float side : {-1.0f, 1.0f})
        Prop(P::Cylinder, "StandMark", stage, {side * 0.8f, L::StageHeight + 0.004f, 3.6f},
             {0.9f, 0.004f, 0.9f}, Hex(0xffd6e8), {}, MaterialShader::Unlit);

    GameObject& pool = Prop(P::Cylinder, "SpotPool", stage, {0.0f, L::StageHeight + 0.01f, 3.7f},
                            {3.6f, 0.005f, 2.8f}, Gold);
    pool.GetComponent<MeshRenderer>()->SetMaterial(Glass(Hex(0xfff3b0, 0.45f)));
    GameObject& beam = Prop(P::Cone, "SpotBeam", stage, {0.0f, 3.2f, 3.7f}, {2.3f, 6.1f, 2.6f}, Gold);
    beam.GetComponent<MeshRenderer>()->SetMaterial(Glass(Hex(0xfff6c8, 0.13f)));

    // The arch the models walk through onto the stage.
    for (float side : {-1.0f, 1.0f}) {
        Block("ArchPillar", stage, {side * 2.3f, 0.0f, 0.3f}, {0.5f, 4.2f, 0.5f}, Violet);
        Block("ArchTrim", stage, {side * 2.3f, 0.0f, 0.58f}, {0.56f, 4.2f, 0.06f}, Color::White());
        // The lamp truss over the stage, carrying the spotlight.
        Block("TrussPost", stage, {side * 3.2f, 0.0f, z}, {0.16f, 6.4f, 0.16f}, Steel);
    }
    Prop(P::Box, "ArchTop", stage, {0.0f, 4.45f, 0.3f}, {5.1f, 0.5f, 0.5f}, Violet);
    for (int i = 0; i < 9; ++i)
        SmallProp(P::Sphere, "ArchBulb", stage, {-2.0f + 0.5f * static_cast<float>(i), 4.45f, 0.6f},
                  glm::vec3(0.14f), i % 2 == 0 ? Glow : Hex(0xffe066), {}, MaterialShader::Unlit);
    // The sign reads from both sides: from the runway and from the front of the stage.
    Label("SignBack", stage, {0.0f, 4.45f, 0.04f}, StringTable::Get("stage.final_look"), 0.3f, Color::White(), 1);
    Label("SignFront", stage, {0.0f, 4.45f, 0.56f}, StringTable::Get("stage.final_look"), 0.3f, Color::White(), 1)
        .transform()
        .SetLocalEulerAngles({0.0f, 180.0f, 0.0f});

    // The hall's side walls: while the camera swings round to face the models it sees the set, not the
    // open floor beyond it.
    for (float side : {-1.0f, 1.0f}) {
        Block("SetWall", stage, {side * 4.8f, 0.0f, 4.6f}, {0.3f, 6.8f, 12.0f}, Violet);
        for (int i = 0; i < 4; ++i)
            Prop(P::Box, "WallLight", stage, {side * 4.62f, 3.4f, -0.2f + 3.2f * static_cast<float>(i)},
                 {0.04f, 6.0f, 0.12f}, i % 2 == 0 ? Glow : Pink, {}, MaterialShader::Unlit);
    }
    Prop(P::Box, "TrussBar", stage, {0.0f, 6.4f, z}, {6.6f, 0.16f, 0.16f}, Steel);
    Prop(P::Cylinder, "SpotLamp", stage, {0.0f, 6.25f, 3.7f}, {0.5f, 0.2f, 0.5f}, Ink);
    Prop(P::Cylinder, "SpotLens", stage, {0.0f, 6.04f, 3.7f}, {0.4f, 0.02f, 0.4f}, Hex(0xfff6c8), {},
         MaterialShader::Unlit);
}

ParticleSystem& BuildConfetti(Transform& muzzle) {
    GameObject* object = GameObject::Create("Confetti", &muzzle);
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->main.duration = 2.5f;
    ps->main.loop = true;
    ps->main.startLifetime = {1.8f, 2.6f};
    ps->main.startSpeed = {4.0f, 6.5f};
    ps->main.startSize = {0.06f, 0.12f};
    ps->main.startColor = ColorMinMax(Hex(0xff5fa2), Hex(0xffe066));
    ps->main.gravityModifier = 0.45f;
    ps->main.startRotation3D = true;
    ps->main.startRotationX = {0.0f, 360.0f};
    ps->main.startRotationY = {0.0f, 360.0f};
    ps->main.startRotationZ = {0.0f, 360.0f};
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->rotationOverLifetime = {true, {-360.0f, 360.0f}, {-180.0f, 180.0f}, {-360.0f, 360.0f}};
    ps->emission.rateOverTime = 8.0f;
    ps->emission.bursts = {{0.0f, 80, 1, 0.0f}};
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 18.0f;
    ps->shape.radius = 0.12f;
    ps->colorOverLifetime = {true, Color::White(), Color(1.0f, 1.0f, 1.0f, 0.0f)};
    auto paper = Material::Create("Confetti", Color::White());
    paper->doubleSided = true;
    paper->blendMode = BlendMode::Transparent;
    ps->materials = {paper};
    object->SetActive(false);
    return *ps;
}

// Four cannons at the stage's sides, tilted over the models; their confetti waits switched off.
std::vector<Ref<GameObject>> BuildConfettiCannons(Transform& stage) {
    std::vector<Ref<GameObject>> confetti;
    for (float side : {-1.0f, 1.0f})
        for (float z : {2.2f, 5.6f}) {
            Transform& base = Mark("ConfettiCannon", stage, {side * 2.7f, L::StageHeight, z});
            Prop(P::Cylinder, "CannonFoot", base, {0.0f, 0.08f, 0.0f}, {0.5f, 0.08f, 0.5f}, Steel);
            Transform& barrel = Mark("Barrel", base, {0.0f, 0.16f, 0.0f});
            barrel.SetLocalEulerAngles({0.0f, 0.0f, side * 22.0f});
            Prop(P::Cylinder, "CannonBarrel", barrel, {0.0f, 0.35f, 0.0f}, {0.26f, 0.35f, 0.26f}, Pink);
            Prop(P::Torus, "CannonRing", barrel, {0.0f, 0.68f, 0.0f}, {0.3f, 0.3f, 0.3f}, Gold);
            Transform& muzzle = Mark("Muzzle", barrel, {0.0f, 0.72f, 0.0f});
            confetti.emplace_back(&BuildConfetti(muzzle).gameObject());
        }
    return confetti;
}

struct JudgeLook {
    Color outfit;
    Color skin;
    Color hair;
    Color card;
    int hairStyle;  // 0 bob, 1 bun, 2 buzz with glasses
};

// One judge facing -z (towards the camera watching the jury), from the neck: torso below, head above, the
// card arm raised over the head at rest (the clips lower it).
Managers::Jury& BuildJudge(Transform& panel, int index, glm::vec3 neck, const JudgeLook& look) {
    GameObject& judge = *GameObject::Create("Judge" + std::to_string(index), &panel);
    judge.transform().localPosition = neck;
    Transform& t = judge.transform();
    Prop(P::Capsule, "Torso", t, {0.0f, -0.32f, 0.0f}, {0.46f, 0.3f, 0.3f}, look.outfit);
    Prop(P::Cylinder, "Collar", t, {0.0f, -0.04f, 0.0f}, {0.16f, 0.04f, 0.16f}, Color::White());

    Transform& head = Mark(Managers::JudgeAnimatorController::HeadPivot, t, {0.0f, 0.0f, 0.0f});
    Prop(P::Sphere, "Head", head, {0.0f, 0.17f, 0.0f}, {0.3f, 0.33f, 0.3f}, look.skin);
    for (float side : {-1.0f, 1.0f}) {
        SmallProp(P::Sphere, "Eye", head, {side * 0.06f, 0.19f, -0.14f}, {0.045f, 0.06f, 0.02f}, Ink);
        Prop(P::Box, "Brow", head, {side * 0.065f, 0.25f, -0.135f}, {0.07f, 0.015f, 0.01f}, look.hair,
             {0.0f, 0.0f, side * -10.0f});
    }
    Prop(P::Box, "Mouth", head, {0.0f, 0.09f, -0.145f}, {0.08f, 0.015f, 0.01f}, Hex(0xb0304a));
    switch (look.hairStyle) {
        case 0:
            Prop(P::Sphere, "Hair", head, {0.0f, 0.23f, 0.03f}, {0.34f, 0.3f, 0.33f}, look.hair);
            Prop(P::Box, "Fringe", head, {0.0f, 0.3f, -0.11f}, {0.26f, 0.06f, 0.06f}, look.hair);
            break;
        case 1:
            Prop(P::Sphere, "Hair", head, {0.0f, 0.24f, 0.03f}, {0.32f, 0.26f, 0.32f}, look.hair);
            Prop(P::Sphere, "Bun", head, {0.0f, 0.38f, 0.05f}, glm::vec3(0.17f), look.hair);
            break;
        default:
            Prop(P::Sphere, "Hair", head, {0.0f, 0.22f, 0.02f}, {0.31f, 0.28f, 0.31f}, look.hair);
            for (float side : {-1.0f, 1.0f})
                Prop(P::Torus, "Glasses", head, {side * 0.065f, 0.19f, -0.155f}, {0.1f, 0.1f, 0.1f}, Ink,
                     {90.0f, 0.0f, 0.0f});
            break;
    }

    Transform& cardArm = Mark(Managers::JudgeAnimatorController::CardShoulder, t, {0.2f, -0.1f, 0.0f});
    Prop(P::Capsule, "Arm", cardArm, {0.0f, 0.22f, 0.0f}, {0.09f, 0.22f, 0.09f}, look.outfit);
    Prop(P::Sphere, "Hand", cardArm, {0.0f, 0.46f, 0.0f}, glm::vec3(0.1f), look.skin);
    // The card is turned back against the raised arm's lean, so it stands upright when shown.
    Transform& card = Mark("Card", cardArm, {0.0f, 0.6f, -0.04f});
    card.SetLocalEulerAngles({0.0f, 0.0f, -Managers::JudgeAnimatorController::CardLeanAngle});
    Prop(P::Box, "CardFrame", card, {0.0f, 0.0f, 0.0f}, {0.42f, 0.3f, 0.02f}, look.card);
    Prop(P::Box, "CardFace", card, {0.0f, 0.0f, -0.012f}, {0.36f, 0.24f, 0.01f}, Color::White(), {},
         MaterialShader::Unlit);
    TextMesh& score = Label("CardText", card, {0.0f, 0.0f, -0.02f}, "", 0.2f, Ink, 2);

    Transform& freeArm = Mark(Managers::JudgeAnimatorController::FreeShoulder, t, {-0.2f, -0.1f, 0.0f});
    Prop(P::Capsule, "Arm", freeArm, {0.0f, 0.22f, 0.0f}, {0.09f, 0.22f, 0.09f}, look.outfit);
    Prop(P::Sphere, "Hand", freeArm, {0.0f, 0.46f, 0.0f}, glm::vec3(0.1f), look.skin);

    auto* animator = judge.AddComponent<Animator>();
    animator->runtimeAnimatorController = Managers::JudgeAnimatorController::Shared();
    auto* play = judge.AddComponent<Models::PlayAnimator>();
    play->animationNames = {Managers::JuriesController::givePointAnimName,
                            Managers::JuriesController::hidePointAnimName, Managers::Jury::pointAnimName};
    auto* jury = judge.AddComponent<Managers::Jury>();
    jury->pointText = &score;
    jury->playAnimator = play;
    return *jury;
}

constexpr float JuryPanelScale = 0.4f;

// The desk and the three judges, laid out in the main camera's frame (x right, y up, z ahead): the panel
// undoes the jury's pose under the camera.
void BuildJury(Transform& juryRoot, Managers::JuriesController& jury) {
    Transform& panel = Mark("Panel", juryRoot, {});
    const glm::quat pose = EulerToQuat(L::JuryCameraEuler);
    panel.localRotation = glm::inverse(pose);
    panel.localPosition = glm::inverse(pose) * -L::JuryCameraOffset;
    // Shrunk towards the camera, which changes nothing on screen but keeps the desk clear of the stage floor
    // and of everything standing between the camera and the models.
    panel.localScale = glm::vec3(JuryPanelScale);

    // Heads at a quarter of the view's height above its bottom edge, three across it.
    const std::array<JudgeLook, 3> looks{{{Hex(0xef476f), Hex(0xf1c27d), Hex(0x2b1a12), Gold, 0},
                                          {Hex(0x06d6a0), Hex(0x8d5524), Hex(0x111111), Pink, 1},
                                          {Hex(0x118ab2), Hex(0xe0ac69), Hex(0x7a7a7a), Violet, 2}}};
    for (int i = 0; i < 3; ++i)
        jury.juries.emplace_back(&BuildJudge(panel, i, {-0.6f + 0.6f * static_cast<float>(i), -1.08f, 3.0f},
                                             looks[static_cast<size_t>(i)]));

    // The desk hides the judges' chests and their lowered cards; drawn unlit, like the rest of the overlay's
    // flat colours, since it faces away from the sun in every podium shot.
    Prop(P::Box, "Desk", panel, {0.0f, -1.6f, 2.6f}, {2.4f, 0.82f, 0.04f}, Violet, {}, MaterialShader::Unlit);
    Prop(P::Box, "DeskTop", panel, {0.0f, -1.19f, 2.6f}, {2.42f, 0.035f, 0.05f}, Color::White(), {},
         MaterialShader::Unlit);
    Prop(P::Box, "DeskStripe", panel, {0.0f, -1.42f, 2.575f}, {2.4f, 0.015f, 0.01f}, Gold, {},
         MaterialShader::Unlit);
    TextMesh& deskSign = Label("DeskSign", panel, {0.0f, -1.31f, 2.57f}, StringTable::Get("stage.jury"), 0.13f,
                           Color::White(), 1);
    deskSign.outlineColor = Ink;
    deskSign.outlineWidth = 0.006f;
}

// An emoji: a bubble (first child) with the face two levels below it; hidden until the jury pops it.
Ref<Transform> BuildEmoji(const std::string& name, Transform& parent) {
    GameObject& emoji = *GameObject::Create(name, &parent);
    emoji.transform().localScale = glm::vec3(0.0f);
    GameObject& bubble = *GameObject::Create("Bubble", &emoji.transform());
    auto* bubbleSprite = bubble.AddComponent<SpriteRenderer>();
    bubbleSprite->sprite = PodiumKit::EmojiBubble();
    bubbleSprite->pixelsPerUnit = 40.0f;
    bubbleSprite->sortingOrder = 3;
    Transform& holder = Mark("FaceHolder", bubble.transform(), {0.0f, 0.19f, -0.01f});
    GameObject& face = *GameObject::Create("Face", &holder);
    auto* faceSprite = face.AddComponent<SpriteRenderer>();
    faceSprite->sprite = PodiumKit::NullFace();
    faceSprite->pixelsPerUnit = 60.0f;
    faceSprite->sortingOrder = 4;
    emoji.SetActive(false);
    return &emoji.transform();
}

void BuildEmojis(Transform& stage, Managers::JuriesController& jury) {
    Transform& root = Mark("Emojis", stage, {});
    struct Slot {
        const char* name;
        Ref<Transform> Managers::JuriesController::*player;
        Ref<Transform> Managers::JuriesController::*bot;
    };
    using J = Managers::JuriesController;
    const Slot slots[] = {{"Hat", &J::playerHatEmoji, &J::botHatEmoji},
                          {"Glasses", &J::playerGlassesEmoji, &J::botGlassesEmoji},
                          {"Necklace", &J::playerNecklaceEmoji, &J::botNecklaceEmoji},
                          {"Gloves", &J::playerGlovesEmoji, &J::botGlovesEmoji},
                          {"Hair", &J::playerHairEmoji, &J::botHairEmoji},
                          {"TopHalf", &J::playerTopHalfEmoji, &J::botTopHalfEmoji},
                          {"Dress", &J::playerDressEmoji, &J::botDressEmoji},
                          {"BottomHalf", &J::playerBottomHalfEmoji, &J::botBottomHalfEmoji},
                          {"Shoes", &J::playerShoesEmoji, &J::botShoesEmoji}};
    for (const Slot& slot : slots) {
        jury.*slot.player = BuildEmoji(std::string("Player") + slot.name + "Emoji", root);
        jury.*slot.bot = BuildEmoji(std::string("Bot") + slot.name + "Emoji", root);
    }
    jury.perfectFace = PodiumKit::PerfectFace();
    jury.nullFace = PodiumKit::NullFace();
}

// One counter: a badge with the model's name over its running total; closed until the jury opens it. The
// name sits on the badge so that it reads against any sky.
Transform& BuildCounter(const std::string& name, Transform& parent, Color accent, Ref<TextMesh>& pointText,
                        Ref<TextMesh>& nameText) {
    Transform& counter = Mark(name, parent, {});
    counter.localScale = glm::vec3(0.0f);
    GameObject& badge = *GameObject::Create("Badge", &counter);
    auto* badgeSprite = badge.AddComponent<SpriteRenderer>();
    RoundedRectStyle style;
    style.radius = 56;
    style.outline = 10;
    style.fill = accent;
    style.outlineColor = Color::White();
    badgeSprite->sprite =
        Sprite::FromTexture(UiSprites::RasterizeRoundedRect(270, 170, style), name + "Badge");
    badgeSprite->pixelsPerUnit = 60.0f;
    badgeSprite->sortingOrder = 5;
    nameText = &Label("Name", counter, {0.0f, 0.78f, -0.02f}, " ", 0.62f, Hex(0xfff3b0), 6);
    nameText->fromData = true;  // the model's name
    pointText = &Label("Points", counter, {0.0f, -0.32f, -0.02f}, "-", 1.25f, Color::White(), 6);
    return counter;
}

void BuildPointDisplayer(Transform& stage, Managers::JuriesController& jury) {
    GameObject& object = *GameObject::Create("PointDisplayer", &stage);
    auto* displayer = object.AddComponent<Managers::PointDisplayer>();
    displayer->aiPointParent =
        &BuildCounter("AiPoint", object.transform(), Violet, displayer->aiPointText, displayer->aiNameText);
    displayer->myPointParent =
        &BuildCounter("MyPoint", object.transform(), Pink, displayer->myPointText, displayer->myNameText);
    jury.pointDisplayer = displayer;
}

void BuildPodium(GameObject& root, float approach) {
    Transform& t = root.transform();
    if (approach > 0.0f) {
        Prop(P::Box, "ApproachStrip", t, {0.0f, 0.03f, approach * 0.5f}, {2.8f, 0.06f, approach}, StageFloor);
        for (float side : {-1.0f, 1.0f})
            Prop(P::Box, "ApproachEdge", t, {side * 1.45f, 0.07f, approach * 0.5f}, {0.1f, 0.06f, approach},
                 Glow, {}, MaterialShader::Unlit);
    }
    Transform& stage = Mark("Stage", t, {0.0f, 0.0f, approach});
    BuildStage(stage);

    GameObject& entry = *GameObject::Create("PodiumStart", &stage);
    entry.tag = "podiumStart";
    entry.transform().localPosition = {0.0f, 1.0f, L::EntryDepth * 0.5f};
    auto* zone = entry.AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = {3.2f, 2.0f, L::EntryDepth};

    auto* podium = root.AddComponent<Models::Podium>();
    podium->myPlayerTPodTR = &Mark("MyPlayerTPodTR", stage, L::MyPlayerSpot);
    podium->aiPlayerTPodTR = &Mark("AiPlayerTPodTR", stage, L::AiPlayerSpot);
    // Each eye is where the camera ends up; the marks carry the offsets the podium sequence adds.
    podium->startCamTR = &CameraMark("StartCamTR", stage, {0.0f, 3.3f, -5.8f}, {}, {0.0f, 1.0f, 3.6f});
    // The opponent's pose shot stands wide of her: the camera's straight flight there from behind the
    // runway passes wide of her head and clear of the arch, not through them.
    podium->aiCharPoseCamTR = &CameraMark("AiCharPoseCamTR", stage, {-2.6f, 2.2f, 7.7f},
                                          {-1.0f, 0.0f, 1.0f}, {-0.8f, 0.75f, 3.6f});
    podium->myCharPoseCamTR =
        &CameraMark("MyCharPoseCamTR", stage, {0.95f, 1.75f, 7.7f}, {0.6f, 0.0f, 1.0f}, {0.8f, 0.75f, 3.6f});
    podium->battleCamTR =
        &CameraMark("BattleCamTR", stage, {0.0f, 2.0f, 8.6f}, {0.0f, -0.5f, 0.0f}, {0.0f, 0.7f, 3.6f});
    podium->gemCounterCamTR =
        &CameraMark("GemCounterCamTR", stage, {0.0f, 2.3f, 9.4f}, {}, {0.0f, 1.2f, 3.6f});
    podium->juryHideTR = &Mark("JuryHideTR", stage, {0.0f, -8.0f, L::StageCentreZ});
    podium->juryAiCharTR = &Mark("JuryAiCharTR", stage, {-0.8f, L::StageHeight, 5.6f});
    podium->juryMyCharTR = &Mark("JuryMyCharTR", stage, {0.8f, L::StageHeight, 5.6f});
    podium->confetties = BuildConfettiCannons(stage);

    // The jury waits out of sight until the podium sequence hangs it under the camera.
    GameObject& juryObject = *GameObject::Create("Jury", &stage);
    juryObject.transform().localPosition = podium->juryHideTR->localPosition;
    auto* jury = juryObject.AddComponent<Managers::JuriesController>();
    podium->juriesController = jury;
    BuildJury(juryObject.transform(), *jury);
    BuildEmojis(stage, *jury);
    BuildPointDisplayer(stage, *jury);
    // The set, the arch, the truss and the cannons stand still; the jury, the labels and the effects, which
    // move, show or hide, carry behaviours and stay as they are.
    StaticBatching::Combine(root);
}

}  // namespace

Template PodiumKit::PodiumTemplate() {
    return Template{"Podium", [](GameObject& root) { BuildPodium(root, 0.0f); }};
}

Template PodiumKit::LongPodiumTemplate() {
    return Template{"PodiumLong", [](GameObject& root) { BuildPodium(root, L::LongApproach); }};
}

SpritePtr PodiumKit::PerfectFace() {
    static const SpritePtr face = DrawFace(true);
    return face;
}

SpritePtr PodiumKit::NullFace() {
    static const SpritePtr face = DrawFace(false);
    return face;
}

SpritePtr PodiumKit::EmojiBubble() {
    static const SpritePtr bubble = DrawBubble();
    return bubble;
}

}  // namespace Core::Content
