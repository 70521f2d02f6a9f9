#pragma once

#include <string>

#include "platform/render/Mesh.h"

namespace Engine {

class GameObject;
class Transform;

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Torus };

// Procedural meshes, sized like the usual engine's built-ins: unit box and sphere, capsule and cylinder two
// units tall, a 10 x 10 plane facing +Y and a unit quad facing -Z (towards a default camera).
class Primitives {
public:
    static MeshPtr Box(const glm::vec3& size = glm::vec3(1.0f));
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);  // apex up, centred
    static MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
    static MeshPtr Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);

    // One shared mesh per type at the default size; callers must not edit it.
    static MeshPtr Shared(PrimitiveType type);
    // The same, cut coarser where the type is round (12 x 8 sphere, 12-sided cylinder, cone and capsule,
    // 16 x 8 torus): for props only a few pixels across, where it reads the same for a fraction of the
    // triangles. Boxes, planes and quads are the shared ones.
    static MeshPtr SharedCoarse(PrimitiveType type);
    static MeshPtr Create(PrimitiveType type);
};

// A new object with a MeshFilter and a MeshRenderer holding one default lit material.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = {}, Transform* parent = nullptr);

}  // namespace Engine
