/*
 * Builds the runway scene out of primitive shapes, in two ways. BuildStage puts the fixed scenery,
 * the lobby arch and the runway strip, straight under the parent it is given. The other public
 * methods build nothing when called: they return a Template, a name with a callback that fills an
 * empty root object with shapes and then attaches the game components. The positions in those
 * callbacks are relative to that root. Of everything built here, only the characters depend on
 * game state, through the colours of the current concept.
 */
#include "game/content/RunwayStage.h"

#include <array>

#include "game/content/StageKit.h"
#include "game/data/DataManager.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"

namespace Core::Content {

using namespace Engine;
using P = PrimitiveType;

namespace {

Color Hex(uint32_t rgb) {
    return Color::FromHex(rgb);
}

// Top, bottom, shoes and hair of each concept, from its palette.
std::array<Color, 4> ConceptPalette(ConceptType conceptType) {
    // There is no default case, so a value without a palette of its own leaves the switch and gets
    // the colours after it. A new concept therefore shows in those fallback colours until it has a
    // case here.
    switch (conceptType) {
        case ConceptType::NightClub:
            return {Hex(0xe4007c), Hex(0x1b1b1f), Hex(0xc0c0c8), Hex(0x00e5ff)};
        case ConceptType::Sport:
            return {Hex(0x9be22d), Hex(0x2952e3), Hex(0xffffff), Hex(0x3b2a20)};
        case ConceptType::Gala:
            return {Hex(0xd4a017), Hex(0x800020), Hex(0xfff8e7), Hex(0x2b1a12)};
        case ConceptType::Formal:
            return {Hex(0x1f2a5a), Hex(0x36454f), Hex(0x111111), Hex(0x4a3222)};
        case ConceptType::Date:
            return {Hex(0xff7aa2), Hex(0xfff3e0), Hex(0xd7263d), Hex(0x6b3e26)};
        case ConceptType::Beach:
            return {Hex(0x20c4c4), Hex(0xff7f6a), Hex(0xe9d3a3), Hex(0xf2c14e)};
        case ConceptType::Eighties:
            return {Hex(0xff3ea5), Hex(0x8f00ff), Hex(0xffe600), Hex(0xff9f1c)};
        case ConceptType::PyjamaParty:
            return {Hex(0xc8a2c8), Hex(0x89cff0), Hex(0xffcba4), Hex(0x5b3a29)};
        case ConceptType::Bohemian:
            return {Hex(0xc8553d), Hex(0x708238), Hex(0xe1ad01), Hex(0x7b4b2a)};
        case ConceptType::School:
            return {Hex(0xffffff), Hex(0xb22222), Hex(0x1f2a5a), Hex(0x2b1a12)};
        case ConceptType::Winter:
            return {Hex(0xa5d8ff), Hex(0xffffff), Hex(0x9b1d20), Hex(0xe8d5b5)};
    }
    return {Hex(0xff4f9a), Hex(0x6a3df0), Hex(0xffffff), Hex(0x2b1a12)};
}

// Builds one standing figure with its feet near y = 0. The palette is read when this runs, not
// when the template is made, so a figure built after a concept change wears the new colours.
void BuildFigure(GameObject& root, bool ai) {
    const std::array<Color, 4> palette = ConceptPalette(Managers::DataManager::GetCurrentConceptType());
    // The rival wears the same palette moved on by one place, so the two match the concept without
    // looking alike. For Gala the player's top is 0xd4a017 and the rival's is 0x800020, which is
    // also the colour of the player's skirt.
    const Color top = ai ? palette[1] : palette[0];
    const Color bottom = ai ? palette[2] : palette[1];
    const Color shoes = ai ? palette[0] : palette[2];
    const Color hair = ai ? Hex(0xf2d16b) : palette[3];
    const Color skin = ai ? Hex(0x8d5524) : Hex(0xf1c27d);
    const Color face = Hex(0x2b1b45);
    Transform& t = root.transform();

    // One pass per body side: side * 0.1f puts the legs at x = -0.1 and 0.1, and the sign also
    // turns the arms 8 degrees in opposite directions, so both halves stay mirrored when a number
    // changes.
    for (float side : {-1.0f, 1.0f}) {
        Prop(P::Capsule, "Leg", t, {side * 0.1f, 0.5f, 0.0f}, {0.15f, 0.45f, 0.15f}, skin);
        Prop(P::Box, "Shoe", t, {side * 0.1f, 0.05f, 0.05f}, {0.16f, 0.1f, 0.26f}, shoes);
        Prop(P::Capsule, "Arm", t, {side * 0.3f, 1.18f, 0.0f}, {0.1f, 0.3f, 0.1f}, skin,
             {0.0f, 0.0f, side * 8.0f});
        Prop(P::Sphere, "Eye", t, {side * 0.06f, 1.68f, 0.15f}, {0.045f, 0.06f, 0.02f}, face);
    }
    Prop(P::Cone, "Skirt", t, {0.0f, 0.86f, 0.0f}, {0.62f, 0.42f, 0.5f}, bottom);
    Prop(P::Capsule, "Top", t, {0.0f, 1.2f, 0.0f}, {0.42f, 0.3f, 0.3f}, top);
    Prop(P::Cylinder, "Neck", t, {0.0f, 1.5f, 0.0f}, {0.09f, 0.06f, 0.09f}, skin);
    Prop(P::Sphere, "Head", t, {0.0f, 1.68f, 0.0f}, {0.32f, 0.36f, 0.32f}, skin);
    // Slightly larger than the head (0.36 against 0.32 wide), raised by 0.08 and moved back by
    // 0.03, so it caps the crown and the back and leaves the face showing.
    Prop(P::Sphere, "Hair", t, {0.0f, 1.76f, -0.03f}, {0.36f, 0.3f, 0.36f}, hair);
    if (ai)
        Prop(P::Sphere, "Bun", t, {0.0f, 1.95f, -0.08f}, glm::vec3(0.16f), hair);
    else
        Prop(P::Capsule, "Ponytail", t, {0.0f, 1.6f, -0.2f}, {0.1f, 0.16f, 0.1f}, hair, {20.0f, 0.0f, 0.0f});
    root.AddComponent<Models::Outfit>();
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
    // The underside lies at 4.25 - 0.25 = 4.0, the height of the pillars. The width of 6.0 reaches
    // x = 3.0 on each side, just past the pillars' outer faces at 2.6 + 0.35 = 2.95.
    Prop(P::Box, "ArchTop", parent, {0.0f, 4.25f, -2.6f}, {6.0f, 0.5f, 0.7f}, arch);
    auto* sign = GameObject::Create("LobbySign", &parent);
    // The text lies on the beam's -z face, -2.6 - 0.35 = -2.95, level with the beam's centre.
    // Moving or deepening the beam means moving this too.
    sign->transform().localPosition = {0.0f, 4.25f, -2.95f};
    auto* label = sign->AddComponent<TextMesh>();
    label->text = "RUNWAY RIVALS";
    label->color = Color::White();
    label->characterSize = 0.36f;
    label->bold = true;

    // The runway: a glossy strip with glowing edges, from the lobby to past the podium.
    Prop(P::Box, "RunwayStrip", parent, {0.0f, 0.03f, 26.0f}, {2.8f, 0.06f, 58.0f}, strip);
    // The edges share the strip's z centre and length, so all three run from 26 - 29 = -3 to 55.
    // Each edge covers x = 1.4 to 1.5 and starts exactly where the 2.8 wide strip ends.
    for (float side : {-1.0f, 1.0f})
        Prop(P::Box, "RunwayEdge", parent, {side * 1.45f, 0.07f, 26.0f}, {0.1f, 0.06f, 58.0f}, glow, {},
             MaterialShader::Unlit);
}

// The flag is captured by value because the callback runs after this call has returned.
Template RunwayStage::CharacterTemplate(bool ai) {
    return Template{ai ? "AiCharacter" : "MyCharacter", [ai](GameObject& root) { BuildFigure(root, ai); }};
}

Template RunwayStage::PlatformPartTemplate() {
    return Template{"PlatformPart", [](GameObject& root) {
                        Transform& t = root.transform();
                        Block("Frame", t, {0.0f, 0.0f, 0.0f}, {3.5f, 0.12f, 3.1f}, Color::White());
                        // The pad is 0.3 smaller than the frame both ways, which leaves a white
                        // border of 0.15 all round. It is equally thick, so the lift of 0.02 is
                        // what brings its top above the frame.
                        Block("Pad", t, {0.0f, 0.02f, 0.0f}, {3.2f, 0.12f, 2.8f}, Hex(0xff4f9a));
                        Prop(P::Torus, "Marker", t, {0.0f, 0.16f, 0.0f}, {1.6f, 0.2f, 1.6f}, Hex(0xffd166));
                        root.AddComponent<Models::PlatformPart>();
                    }};
}

Template RunwayStage::PodiumTemplate() {
    return Template{
        "Podium", [](GameObject& root) {
            Transform& t = root.transform();
            Prop(P::Cylinder, "Stage", t, {0.0f, 0.15f, 1.5f}, {6.0f, 0.15f, 6.0f}, Hex(0xfff0f6));
            Prop(P::Torus, "StageRing", t, {0.0f, 0.3f, 1.5f}, {6.0f, 1.0f, 6.0f}, Hex(0xffb703));
            Block("JuryDesk", t, {0.0f, 0.0f, 6.0f}, {6.0f, 1.1f, 1.0f}, Hex(0x6a3df0));
            const Color judges[] = {Hex(0xef476f), Hex(0x06d6a0), Hex(0x118ab2)};
            // Three judges at x = -2, 0 and 2, within the 6.0 wide desk and beyond its far face.
            // The count has to match the judges array.
            for (int i = 0; i < 3; ++i) {
                const float x = -2.0f + 2.0f * static_cast<float>(i);
                Prop(P::Capsule, "Judge", t, {x, 1.1f, 6.8f}, {0.5f, 0.5f, 0.5f}, judges[i]);
                Prop(P::Sphere, "JudgeHead", t, {x, 1.85f, 6.8f}, glm::vec3(0.45f), Hex(0xf1c27d));
            }
            // Since C++17 the right side of an assignment is evaluated first, so the
            // JuriesController is added before the Podium. The field is set only after
            // AddComponent has returned the Podium.
            root.AddComponent<Models::Podium>()->juriesController =
                root.AddComponent<Managers::JuriesController>();
        }};
}

}  // namespace Core::Content
