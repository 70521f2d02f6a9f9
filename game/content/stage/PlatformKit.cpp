#include "game/content/stage/PlatformKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/content/art/Painter.h"
#include "game/content/stage/StageKit.h"
#include "game/core/Constants.h"
#include "game/runway/CollisionListener.h"
#include "game/runway/GiftBox.h"
#include "game/runway/PlatformPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticBatching.h"

namespace Core::Content {

using namespace Engine;
using P = PrimitiveType;
using namespace PlatformLayout;

namespace {

Color Hex(uint32_t rgb) {
    return Color::FromHex(rgb);
}

const Color Ink = Hex(0x2b1b45), Glow = Hex(0x7ef9ff);

Color TypeColor(ClothingType type) {
    switch (type) {
        case ClothingType::Hair:
            return Hex(0xff9f1c);
        case ClothingType::Dress:
            return Hex(0xff4f9a);
        case ClothingType::Top:
            return Hex(0x1fb8e0);
        case ClothingType::Bottom:
            return Hex(0x6a3df0);
        case ClothingType::Shoes:
            return Hex(0xef2f5f);
        case ClothingType::Accessories:
            return Hex(0x06c48f);
    }
    return Hex(0xff4f9a);
}

// A white glyph on a badge of the type's colour, with a white rim and a dark edge that reads on any sky.
SpritePtr DrawIcon(ClothingType type) {
    Painter p(256);
    const Color fill = TypeColor(type), white = Color::White();
    p.Circle({0.5f, 0.5f}, 0.49f, Ink);
    p.Circle({0.5f, 0.5f}, 0.46f, white);
    p.Circle({0.5f, 0.5f}, 0.40f, fill);
    switch (type) {
        case ClothingType::Hair: {
            p.Ellipse({0.5f, 0.43f}, {0.24f, 0.22f}, white);
            const std::vector<glm::vec2> lock{{0.26f, 0.42f}, {0.38f, 0.46f}, {0.36f, 0.78f}, {0.24f, 0.74f}};
            p.Polygon(lock, white);
            p.Polygon(Painter::Mirrored(lock), white);
            p.Ellipse({0.5f, 0.53f}, {0.13f, 0.16f}, fill);  // the face, cut out of the hair
            p.Ellipse({0.45f, 0.37f}, {0.16f, 0.075f}, white);
            break;
        }
        case ClothingType::Dress: {
            const std::vector<glm::vec2> strap{
                {0.415f, 0.21f}, {0.445f, 0.21f}, {0.455f, 0.31f}, {0.425f, 0.31f}};
            p.Polygon(strap, white);
            p.Polygon(Painter::Mirrored(strap), white);
            p.Polygon({{0.41f, 0.3f}, {0.59f, 0.3f}, {0.57f, 0.5f}, {0.43f, 0.5f}}, white);
            p.Polygon({{0.43f, 0.5f}, {0.57f, 0.5f}, {0.76f, 0.8f}, {0.24f, 0.8f}}, white);
            p.Polygon({{0.43f, 0.485f}, {0.57f, 0.485f}, {0.575f, 0.525f}, {0.425f, 0.525f}}, fill);
            break;
        }
        case ClothingType::Top:
            p.Polygon({{0.38f, 0.24f},
                       {0.45f, 0.24f},
                       {0.5f, 0.3f},
                       {0.55f, 0.24f},
                       {0.62f, 0.24f},
                       {0.8f, 0.37f},
                       {0.72f, 0.49f},
                       {0.66f, 0.45f},
                       {0.66f, 0.78f},
                       {0.34f, 0.78f},
                       {0.34f, 0.45f},
                       {0.28f, 0.49f},
                       {0.2f, 0.37f}},
                      white);
            break;
        case ClothingType::Bottom:
            p.Polygon({{0.33f, 0.22f},
                       {0.67f, 0.22f},
                       {0.71f, 0.8f},
                       {0.55f, 0.8f},
                       {0.5f, 0.42f},
                       {0.45f, 0.8f},
                       {0.29f, 0.8f}},
                      white);
            p.Polygon({{0.335f, 0.28f}, {0.665f, 0.28f}, {0.667f, 0.305f}, {0.333f, 0.305f}}, fill);
            break;
        case ClothingType::Shoes:
            // A high heel seen from the side: the stiletto on the left, the toe on the right.
            p.Polygon({{0.22f, 0.34f},
                       {0.36f, 0.34f},
                       {0.46f, 0.5f},
                       {0.66f, 0.58f},
                       {0.8f, 0.62f},
                       {0.8f, 0.7f},
                       {0.48f, 0.7f},
                       {0.34f, 0.56f},
                       {0.3f, 0.46f}},
                      white);
            p.Polygon({{0.22f, 0.36f}, {0.31f, 0.44f}, {0.29f, 0.8f}, {0.25f, 0.8f}}, white);
            break;
        case ClothingType::Accessories:
            p.Polygon({{0.19f, 0.43f}, {0.81f, 0.43f}, {0.81f, 0.475f}, {0.19f, 0.475f}}, white);
            p.Ellipse({0.34f, 0.53f}, {0.135f, 0.105f}, white);
            p.Ellipse({0.66f, 0.53f}, {0.135f, 0.105f}, white);
            p.Ellipse({0.3f, 0.5f}, {0.035f, 0.025f}, fill);  // lens shine
            p.Ellipse({0.62f, 0.5f}, {0.035f, 0.025f}, fill);
            break;
    }
    return p.ToSprite(std::string(ToString(type)) + "Icon");
}

constexpr std::array<ClothingType, 6> AllTypes{ClothingType::Hair,  ClothingType::Dress,
                                               ClothingType::Top,   ClothingType::Bottom,
                                               ClothingType::Shoes, ClothingType::Accessories};

// The floor a platform lays on the runway strip (whose top is at y = 0.06), framed in white.
void Pad(Transform& t, float fromZ, float toZ, Color color) {
    const float length = toZ - fromZ, middle = (fromZ + toZ) * 0.5f;
    Block("PadFrame", t, {0.0f, 0.06f, middle}, {2.72f, 0.04f, length + 0.16f}, Color::White());
    Block("Pad", t, {0.0f, 0.06f, middle}, {2.5f, 0.07f, length}, color);
}

// A row of lamp posts beside the runway from z = 0 to `length`; the object is the platform's side path.
GameObject& SidePath(const std::string& name, Transform& t, float x, float length, Color lamp) {
    GameObject& path = *GameObject::Create(name, &t);
    path.transform().localPosition = {x, 0.0f, 0.0f};
    for (float z = 0.6f; z <= length; z += 2.4f) {
        SmallProp(P::Cylinder, "Post", path.transform(), {0.0f, 0.32f, z}, {0.12f, 0.32f, 0.12f}, Color::White());
        SmallProp(P::Sphere, "Lamp", path.transform(), {0.0f, 0.72f, z}, glm::vec3(0.2f), lamp, {},
                  MaterialShader::Unlit);
    }
    StaticBatching::Combine(path);  // a draw for the posts and one for the lamps
    return path;
}

GameObject& Zone(const std::string& name, std::string_view tag, Transform& t, float z) {
    GameObject& zone = *GameObject::Create(name, &t);
    zone.tag = std::string(tag);
    zone.transform().localPosition = {0.0f, 0.0f, z};
    auto* collider = zone.AddComponent<BoxCollider>();
    collider->isTrigger = true;
    collider->center = {0.0f, 1.5f, 0.0f};
    collider->size = {3.0f, 3.0f, ZoneDepth};
    return zone;
}

Models::PlatformPart& AddPart(GameObject& root) {
    auto& part = *root.AddComponent<Models::PlatformPart>();
    part.hairSprite = PlatformKit::ClothingIcon(ClothingType::Hair);
    part.dressSprite = PlatformKit::ClothingIcon(ClothingType::Dress);
    part.topSprite = PlatformKit::ClothingIcon(ClothingType::Top);
    part.bottomSprite = PlatformKit::ClothingIcon(ClothingType::Bottom);
    part.shoesSprite = PlatformKit::ClothingIcon(ClothingType::Shoes);
    part.accessoriesSprite = PlatformKit::ClothingIcon(ClothingType::Accessories);
    return part;
}

// A choice platform: start line, dash line, the gate that shows the clothing type, and the side paths.
void BuildChoicePart(GameObject& root, float pathLength, Color padColor) {
    Transform& t = root.transform();
    Models::PlatformPart& part = AddPart(root);
    Pad(t, 0.0f, 5.2f, padColor);

    Zone("PlatformStartColl", Models::CollisionListener::PlatformStartTag, t, StartZoneZ);
    Prop(P::Box, "StartLine", t, {0.0f, 0.135f, 0.15f}, {2.5f, 0.02f, 0.14f}, Glow, {},
         MaterialShader::Unlit);
    Zone("PlatformDashLine", Models::CollisionListener::PlatformDashLineTag, t, DashLineZ);
    const float dashFront = DashLineZ - ZoneDepth * 0.5f;
    for (int i = 0; i < 6; ++i)
        Prop(P::Box, "Dash", t, {-1.1f + 0.44f * static_cast<float>(i), 0.135f, dashFront + 0.08f},
             {0.26f, 0.02f, 0.16f}, Color::White(), {}, MaterialShader::Unlit);

    // The gate stands just past the dash line, its icon above the models' heads and facing the camera. All of
    // it stays above the camera's line down the runway (3.3 high), so the camera passes under the icon
    // instead of through it.
    const float gateZ = 5.0f, iconY = 4.35f;
    for (float side : {-1.0f, 1.0f})
        Block("GatePillar", t, {side * 1.62f, 0.0f, gateZ}, {0.22f, 5.3f, 0.22f}, Color::White());
    // A little deeper than the pillars, so its faces lie in front of theirs instead of fighting them.
    Block("GateBar", t, {0.0f, 5.1f, gateZ}, {3.46f, 0.2f, 0.24f}, padColor);
    Prop(P::Box, "GateGlow", t, {0.0f, 5.2f, gateZ - 0.12f}, {3.2f, 0.06f, 0.02f}, Glow, {},
         MaterialShader::Unlit);
    Prop(P::Cylinder, "IconBoard", t, {0.0f, iconY, gateZ + 0.02f}, {1.4f, 0.03f, 1.4f}, Ink,
         {90.0f, 0.0f, 0.0f});
    GameObject& icon = *GameObject::Create("Icon", &t);
    icon.transform().localPosition = {0.0f, iconY, gateZ - 0.05f};
    auto* sprite = icon.AddComponent<SpriteRenderer>();
    sprite->pixelsPerUnit = 256.0f / 1.27f;
    part.spriteRenderer = sprite;

    GameObject& left = SidePath("LeftPath", t, -1.95f, pathLength, padColor);
    GameObject& right = SidePath("RightPath", t, 1.95f, pathLength, padColor);
    part.leftPath = &left;
    part.rightPath = &right;
    part.giftboxInsTR = &t;
    // The pad, its lines and the gate stay put on the platform; the paths are switched off on their own.
    StaticBatching::Combine(root, {&left, &right});
}

// A wrapped box in the player's lane with its burst; the trigger spans the lane so the runner cannot miss it.
Models::GiftBox& BuildGiftBox(Transform& t, float z) {
    GameObject& boxObject = *GameObject::Create("GiftBox", &t);
    boxObject.tag = std::string(Constants::giftboxTag);
    boxObject.transform().localPosition = {PlayerLaneX, 0.13f, z};
    auto* collider = boxObject.AddComponent<BoxCollider>();
    collider->isTrigger = true;
    collider->center = {0.0f, 1.1f, 0.0f};
    collider->size = {1.4f, 2.2f, ZoneDepth};

    const Color wrap = Hex(0xff4f9a), ribbon = Hex(0xffd166);
    GameObject& mesh =
        Prop(P::Box, "BoxMesh", boxObject.transform(), {0.0f, 0.38f, 0.0f}, {0.76f, 0.7f, 0.76f}, wrap);
    Transform& m = mesh.transform();  // children below are in the box's unit space
    Prop(P::Box, "Lid", m, {0.0f, 0.56f, 0.0f}, {1.1f, 0.2f, 1.1f}, wrap);
    Prop(P::Box, "RibbonX", m, {0.0f, 0.05f, 0.0f}, {0.2f, 1.24f, 1.12f}, ribbon);
    Prop(P::Box, "RibbonZ", m, {0.0f, 0.05f, 0.0f}, {1.12f, 1.24f, 0.2f}, ribbon);
    for (float side : {-1.0f, 1.0f})
        Prop(P::Sphere, "Bow", m, {side * 0.16f, 0.78f, 0.0f}, {0.34f, 0.24f, 0.2f}, ribbon,
             {0.0f, 0.0f, side * 30.0f});
    Prop(P::Torus, "GlowRing", boxObject.transform(), {0.0f, 0.02f, 0.0f}, {1.3f, 0.4f, 1.3f}, ribbon, {},
         MaterialShader::Unlit);

    GameObject& burstObject = *GameObject::Create("Burst", &boxObject.transform());
    burstObject.transform().localPosition = {0.0f, 0.6f, 0.0f};
    auto* burst = burstObject.AddComponent<ParticleSystem>();
    burst->main.duration = 1.0f;
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.startLifetime = MinMax(0.5f, 0.9f);
    burst->main.startSpeed = MinMax(2.5f, 5.0f);
    burst->main.startSize = MinMax(0.1f, 0.22f);
    burst->main.startColor = ColorMinMax(ribbon, wrap);
    burst->main.gravityModifier = 0.5f;
    burst->main.maxParticles = 80;
    burst->emission.rateOverTime = 0.0f;
    burst->emission.bursts = {ParticleBurst{0.0f, 48, 1, 0.1f}};
    burst->shape.shapeType = ParticleSystemShapeType::Sphere;
    burst->shape.radius = 0.3f;
    burst->sizeOverLifetime.enabled = true;
    burst->sizeOverLifetime.end = 0.2f;
    burstObject.SetActive(false);

    auto& giftBox = *boxObject.AddComponent<Models::GiftBox>();
    giftBox.boxMeshRenderer = mesh.GetComponent<MeshRenderer>();
    giftBox.particleSystem = burst;
    return giftBox;
}

// A gift platform: a golden pad with the box, no choice zones. `from`..`to` is the pad along z.
void BuildGiftPart(GameObject& root, float from, float to, float boxZ, float pathLength) {
    Transform& t = root.transform();
    Models::PlatformPart& part = AddPart(root);
    const Color gold = Hex(0xffd166);
    Pad(t, from, to, gold);
    part.giftBox = &BuildGiftBox(t, boxZ);
    std::vector<const GameObject*> paths;
    if (pathLength > 0.0f) {
        GameObject& left = SidePath("LeftPath", t, -1.95f, pathLength, gold);
        GameObject& right = SidePath("RightPath", t, 1.95f, pathLength, gold);
        part.leftPath = &left;
        part.rightPath = &right;
        paths = {&left, &right};
    }
    part.giftboxInsTR = &part.giftBox->transform();
    StaticBatching::Combine(root, paths);
}

}  // namespace

SpritePtr PlatformKit::ClothingIcon(ClothingType type) {
    // Each drawn on its first use, so that they can be made a few at a time before the game scene is built.
    static std::array<SpritePtr, AllTypes.size()> icons;
    const auto index = static_cast<size_t>(type);
    if (index >= icons.size()) return nullptr;
    if (!icons[index]) icons[index] = DrawIcon(AllTypes[index]);
    return icons[index];
}

Template PlatformKit::NormalPart() {
    return Template{"PlatformPartNormal",
                    [](GameObject& root) { BuildChoicePart(root, NormalDistance - 0.5f, Hex(0xff4f9a)); }};
}

Template PlatformKit::LongPart() {
    return Template{"PlatformPartLong",
                    [](GameObject& root) { BuildChoicePart(root, LongDistance - 1.0f, Hex(0x8f5cff)); }};
}

Template PlatformKit::GiftShort() {
    // Shares its position with the next choice platform, so everything lies behind the origin. The side
    // paths of the platform before it already line this stretch.
    return Template{"PlatformPartGiftShort", [](GameObject& root) {
                        BuildGiftPart(root, ShortGiftBoxZ - 1.8f, ShortGiftBoxZ + 1.8f, ShortGiftBoxZ, 0.0f);
                    }};
}

Template PlatformKit::GiftLong() {
    return Template{"PlatformPartGiftLong", [](GameObject& root) {
                        BuildGiftPart(root, 0.0f, LongGiftBoxZ + 1.6f, LongGiftBoxZ, GiftDistance - 0.5f);
                    }};
}

}  // namespace Core::Content
