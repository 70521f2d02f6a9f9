#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace Core::Content {

// The runway models' bone rig. The clips write only local rotations and every bone rests unrotated, so a
// part placed in a bone's space at rest is placed in world-aligned axes: +y up, +z where the model faces,
// +x its right side. Heights are in world units from the soles.
namespace CharacterRig {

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
    FootL,
    FootR,
    BoneCount
};

inline constexpr std::array<std::string_view, BoneCount> BoneNames{
    "Hips",       "Spine",      "Chest",      "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R",
    "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R", "Foot.L",     "Foot.R"};

struct BoneRest {
    int parent;             // -1: child of the model root
    glm::vec3 localOffset;  // from the parent bone
};

// The model's left side is -x.
inline constexpr std::array<BoneRest, BoneCount> Rest{{
    {-1, {0.0f, 1.0f, 0.0f}},       // Hips
    {Hips, {0.0f, 0.12f, 0.0f}},    // Spine
    {Spine, {0.0f, 0.22f, 0.0f}},   // Chest
    {Chest, {0.0f, 0.26f, 0.0f}},   // Head (the neck's top)
    {Chest, {-0.2f, 0.15f, 0.0f}},  // UpperArm.L (shoulder)
    {UpperArmL, {0.0f, -0.31f, 0.0f}},
    {Chest, {0.2f, 0.15f, 0.0f}},  // UpperArm.R
    {UpperArmR, {0.0f, -0.31f, 0.0f}},
    {Hips, {-0.1f, -0.04f, 0.0f}},  // UpperLeg.L (hip joint)
    {UpperLegL, {0.0f, -0.46f, 0.0f}},
    {Hips, {0.1f, -0.04f, 0.0f}},  // UpperLeg.R
    {UpperLegR, {0.0f, -0.46f, 0.0f}},
    {LowerLegL, {0.0f, -0.42f, 0.0f}},  // Foot.L (ankle)
    {LowerLegR, {0.0f, -0.42f, 0.0f}},  // Foot.R
}};

// -1 for a name that is not a bone of the rig.
constexpr int BoneIndex(std::string_view name) {
    for (int b = 0; b < BoneCount; ++b)
        if (BoneNames[static_cast<size_t>(b)] == name) return b;
    return -1;
}

}  // namespace CharacterRig

}  // namespace Core::Content
