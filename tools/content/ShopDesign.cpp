/*
 * Builds the shop's catalogue as plain data and, separately, the small primitive models its walk
 * effects are pictured with. BuildShopCatalogue fills four tabs in a fixed order; in the first
 * two, an element's place is the body model or effect number that its picture name carries.
 * BuildEffectPreview takes the same effect number and hangs its props under the given root,
 * composing larger shapes from Heart and Star. The two share no state, so the effect names and the
 * switch cases have to be kept in the same order by hand.
 */
#include "tools/content/ShopDesign.h"

#include <string>

namespace RrContent {

namespace {

using Core::Data::ShopElementData;
using Core::Data::ShopTabData;

// White is the default tint; the last two tabs pass a dark colour over borrowed model pictures,
// which turns them into silhouettes.
ShopElementData Plain(const std::string& name, const std::string& picture, const char* tint = "#ffffff") {
    ShopElementData e;
    e.name = name;
    e.picture = picture;
    e.mainColor = tint;
    return e;
}

}  // namespace

Core::Data::ShopCatalogue BuildShopCatalogue() {
    Core::Data::ShopCatalogue catalogue;

    ShopTabData models;
    models.tabName = "MODELS";
    models.costType = CostType::withGem;
    models.background = "#ff4f9a";
    const char* modelNames[] = {"Porcelain", "Honey", "Caramel", "Espresso",
                                "Ruby",      "Platinum", "Midnight", "Rose"};
    // The index ties the name to the picture: Caramel at 2 gets "Model2", the sprite name the shop
    // picture renderer gives body model 2. Reordering the names therefore changes which body a
    // name stands for.
    for (int i = 0; i < 8; ++i) models.elements.push_back(Plain(modelNames[i], "Model" + std::to_string(i)));
    // Set before the push_back below, which copies the tab; a change to `models` after that would
    // not reach the catalogue.
    models.elements[0].defaultOpen = true;
    catalogue.tabs.push_back(models);

    ShopTabData effects;
    effects.tabName = "EFFECTS";
    effects.costType = CostType::inGame;
    effects.multiSelection = true;
    effects.useTakeOffElement = true;
    effects.background = "#17c2b3";
    const char* effectNames[] = {"Star Steps", "Sparkle", "Heart Trail", "Tattoo",
                                 "Confetti",   "Bubbles", "Halo",        "Stardust"};
    for (int i = 0; i < 8; ++i) {
        ShopElementData e = Plain(effectNames[i], "Effect" + std::to_string(i));
        e.accessory = true;
        // Effect IDs start at 100, so Bubbles at index 5 becomes 105, while its picture,
        // collectable and rare picture names use the bare index: "Effect5".
        e.elementID = 100 + i;
        e.collectable = "Effect" + std::to_string(i);
        e.rareItemPicture = "Effect" + std::to_string(i);
        effects.elements.push_back(e);
    }
    catalogue.tabs.push_back(effects);

    // Still to come: silhouettes behind the coming-soon sign.
    ShopTabData poses;
    poses.tabName = "POSES";
    poses.costType = CostType::withRewarded;
    poses.background = "#8f5cff";
    const char* poseNames[] = {"Wave", "Twirl", "Strut", "Bow"};
    for (int i = 0; i < 4; ++i) poses.elements.push_back(Plain(poseNames[i], "Model" + std::to_string(i), "#2b1b45"));
    catalogue.tabs.push_back(poses);

    ShopTabData looks;
    looks.tabName = "LOOKS";
    looks.costType = CostType::withRewarded;
    looks.background = "#ffb703";
    const char* lookNames[] = {"Runway Star", "Street Style", "Red Carpet", "Festival"};
    // The offset of 4 borrows Model4 to Model7, since the poses above already use Model0 to
    // Model3.
    for (int i = 0; i < 4; ++i)
        looks.elements.push_back(Plain(lookNames[i], "Model" + std::to_string(i + 4), "#5a3d8a"));
    catalogue.tabs.push_back(looks);
    return catalogue;
}

}  // namespace RrContent

#include <cmath>

#include "game/content/stage/StageKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace RrContent {

namespace {

using Engine::Color;
using Engine::PrimitiveType;

// Offsets and scales are both multiplied by `size` before `at` is added, so a heart keeps its
// proportions at any size. Two spheres make the lobes, and the cone is turned 180 degrees about x
// to point down.
void Heart(Engine::Transform& t, glm::vec3 at, float size, Color color) {
    using Core::Content::Prop;
    Prop(PrimitiveType::Sphere, "Lobe", t, at + glm::vec3(-0.28f, 0.18f, 0.0f) * size, glm::vec3(0.62f) * size, color);
    Prop(PrimitiveType::Sphere, "Lobe", t, at + glm::vec3(0.28f, 0.18f, 0.0f) * size, glm::vec3(0.62f) * size, color);
    Prop(PrimitiveType::Cone, "Tip", t, at + glm::vec3(0.0f, -0.1f, 0.0f) * size, glm::vec3(0.9f, 0.7f, 0.5f) * size,
         color, {180.0f, 0.0f, 0.0f});
}

void Star(Engine::Transform& t, glm::vec3 at, float size, Color color) {
    using Core::Content::Prop;
    // Each box runs through the centre and so makes two opposite points: five boxes 36 degrees
    // apart give ten. A sixth at 180 degrees would only cover the first.
    for (float angle : {0.0f, 36.0f, 72.0f, 108.0f, 144.0f})
        Prop(PrimitiveType::Box, "Ray", t, at, glm::vec3(0.16f, 1.0f, 0.16f) * size, color, {0.0f, 0.0f, angle});
    Prop(PrimitiveType::Sphere, "Core", t, at, glm::vec3(0.42f) * size, color);
}

}  // namespace

void BuildEffectPreview(Engine::GameObject& root, int effect) {
    using Core::Content::Prop;
    Engine::Transform& t = root.transform();
    switch (effect) {
        case 0:  // star steps: two footprints with stars rising from them
            for (float side : {-1.0f, 1.0f}) {
                Prop(PrimitiveType::Sphere, "Print", t, {side * 0.3f, 0.0f, side * 0.25f}, {0.32f, 0.08f, 0.7f},
                     Color::FromHex(0xffd23f));
                Star(t, {side * 0.3f, 0.55f + side * 0.15f, side * 0.25f}, 0.35f, Color::FromHex(0xffb703));
            }
            break;
        case 1:  // sparkle: a burst of little stars
            for (int i = 0; i < 7; ++i) {
                // Seven equal steps of a full turn (2 pi) put the stars on a circle of radius 0.6;
                // their sizes cycle through 0.22, 0.28 and 0.34.
                const float a = 6.2831853f * static_cast<float>(i) / 7.0f;
                Star(t, {std::cos(a) * 0.6f, std::sin(a) * 0.6f, 0.0f}, 0.22f + 0.06f * static_cast<float>(i % 3),
                     Color::FromHex(0xfff3a0));
            }
            Star(t, {0.0f, 0.0f, 0.0f}, 0.5f, Color::FromHex(0xffe27a));
            break;
        case 2:  // heart trail: hearts growing along an arc
            for (int i = 0; i < 4; ++i)
                Heart(t, {-0.8f + 0.5f * static_cast<float>(i), -0.4f + 0.25f * static_cast<float>(i), 0.0f},
                      0.35f + 0.12f * static_cast<float>(i), Color::FromHex(0xff5fa2));
            break;
        case 3:  // tattoo: a star inked on an upper arm
            Prop(PrimitiveType::Capsule, "Arm", t, {0.0f, 0.0f, 0.0f}, {0.7f, 0.9f, 0.7f}, Color::FromHex(0xe0a872),
                 {0.0f, 0.0f, 20.0f});
            Star(t, {0.0f, 0.05f, -0.36f}, 0.45f, Color::FromHex(0x2b1b45));
            break;
        case 4: {  // confetti: bright chips tumbling
            const Color colours[] = {Color::FromHex(0xff4f9a), Color::FromHex(0xffe23f), Color::FromHex(0x4fd8ff),
                                     Color::FromHex(0x3ddc97)};
            for (int i = 0; i < 14; ++i) {
                // Steps of 2.39996 radians, the golden angle, with a radius growing from 0.15 to
                // 0.93 spread the chips without lining them up in spokes.
                const float a = 2.39996f * static_cast<float>(i), r = 0.15f + 0.06f * static_cast<float>(i);
                Prop(PrimitiveType::Box, "Chip", t, {std::cos(a) * r, std::sin(a) * r, 0.0f}, {0.22f, 0.12f, 0.03f},
                     colours[i % 4], {static_cast<float>(i) * 40.0f, static_cast<float>(i) * 25.0f, 0.0f});
            }
            break;
        }
        case 5:  // bubbles
            for (int i = 0; i < 6; ++i) {
                const float a = 2.39996f * static_cast<float>(i);
                Prop(PrimitiveType::Sphere, "Bubble", t,
                     {std::cos(a) * 0.45f, -0.5f + 0.2f * static_cast<float>(i), std::sin(a) * 0.2f},
                     glm::vec3(0.25f + 0.05f * static_cast<float>(i % 3)), Color::FromHex(0x9fe8ff));
            }
            break;
        case 6:  // halo: a golden ring, tilted towards the viewer
            Prop(PrimitiveType::Torus, "Halo", t, {0.0f, 0.0f, 0.0f}, {1.2f, 1.2f, 1.2f}, Color::FromHex(0xffd23f),
                 {60.0f, 0.0f, 0.0f});
            Star(t, {0.45f, 0.35f, -0.2f}, 0.25f, Color::White());
            break;
        // Takes effect 7 and also any number without a case of its own, so a new effect needs a
        // case here or it is pictured as stardust.
        default:  // stardust: a violet swirl
            for (int i = 0; i < 12; ++i) {
                // Angle, radius and grain size grow together: the last grain, i = 11, sits at 7.7
                // radians, a little over one turn, at radius 0.76.
                const float a = 0.7f * static_cast<float>(i), r = 0.1f + 0.06f * static_cast<float>(i);
                Prop(PrimitiveType::Sphere, "Dust", t, {std::cos(a) * r, std::sin(a) * r, 0.0f},
                     glm::vec3(0.08f + 0.015f * static_cast<float>(i)), Color::FromHex(0xb47cff));
            }
            Star(t, {0.0f, 0.0f, 0.0f}, 0.3f, Color::FromHex(0xe0c8ff));
            break;
    }
}

}  // namespace RrContent
