#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

namespace Engine {

// Puts a skinned mesh together from rigid parts that each follow one bone, with bind poses taken from the
// rig's current pose. Parts sharing a material slot become one submesh.
class SkinnedMeshBuilder {
public:
    SkinnedMeshBuilder(const Transform& rendererTransform, std::vector<Ref<Transform>> bones);
    // The same from the pose as matrices (renderer and bones to world), taken earlier: the mesh can then be
    // built after the rig has moved on, bound to the pose it had then.
    SkinnedMeshBuilder(const glm::mat4& rendererToWorld, std::vector<glm::mat4> boneToWorld);

    // `offset` places the part in the bone's space.
    void AddPart(const Mesh& part, int bone, int materialSlot, const glm::mat4& offset = glm::mat4(1.0f));
    MeshPtr Build(const std::string& name = "Skinned") const;

private:
    struct Part {
        const Mesh* mesh;
        int bone;
        int slot;
        glm::mat4 offset;
    };
    glm::mat4 rendererToWorld_;
    std::vector<glm::mat4> boneToWorld_;
    std::vector<Part> parts_;
};

}  // namespace Engine
