#include "game/content/stage/RunwayStage.h"

#include <array>

#include "game/content/stage/StageKit.h"
#include "game/data/DataManager.h"
#include "game/runway/Outfit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/StaticBatching.h"

namespace Core::Content {

using namespace Engine;
using P = PrimitiveType;

namespace {

Color Hex(uint32_t rgb) {
    return Color::FromHex(rgb);
}

}  // namespace

void RunwayStage::BuildStage(Transform& parent) {
    const Color arch = Hex(0x6a3df0), trim = Hex(0xffffff), glow = Hex(0x7ef9ff), strip = Hex(0xfff0f6);
    // The lobby: a plaza floor and an arch the models step out of.
    Prop(P::Plane, "LobbyFloor", parent, {0.0f, -0.01f, -2.0f}, {1.4f, 1.0f, 0.8f}, Hex(0xe9dcff));
    for (float side : {-1.0f, 1.0f}) {
        Block("ArchPillar", parent, {side * 2.6f, 0.0f, -2.6f}, {0.7f, 4.0f, 0.7f}, arch);
        Block("ArchTrim", parent, {side * 2.6f, 0.0f, -2.2f}, {0.76f, 4.0f, 0.08f}, trim);
        Prop(P::Sphere, "ArchLamp", parent, {side * 2.6f, 4.3f, -2.6f}, glm::vec3(0.5f), glow, {},
             MaterialShader::Unlit);
    }
    Prop(P::Box, "ArchTop", parent, {0.0f, 4.25f, -2.6f}, {6.0f, 0.5f, 0.7f}, arch);
    // Marquee bulbs along the arch: the game's name is the menu's logo right in front of it, and a second
    // copy on the arch would only peek out half covered behind it.
    for (int i = 0; i < 11; ++i)
        SmallProp(P::Sphere, "ArchBulb", parent, {-2.5f + 0.5f * static_cast<float>(i), 4.25f, -2.97f},
                  glm::vec3(0.16f), i % 2 == 0 ? glow : Hex(0xffe066), {}, MaterialShader::Unlit);

    // The runway: a glossy strip with glowing edges, from the lobby to past the podium. It reaches z = 165 for
    // the platform-pull runway, whose long platforms put the podium near z = 150 before it is pulled in.
    Prop(P::Box, "RunwayStrip", parent, {0.0f, 0.03f, 81.0f}, {2.8f, 0.06f, 168.0f}, strip);
    for (float side : {-1.0f, 1.0f})
        Prop(P::Box, "RunwayEdge", parent, {side * 1.45f, 0.07f, 81.0f}, {0.1f, 0.06f, 168.0f}, glow, {},
             MaterialShader::Unlit);
    StaticBatching::Combine(parent.gameObject());
}

}  // namespace Core::Content
