/*
 * Checks mesh geometry and skinning on plain data, without drawing to a screen. Built-in shapes
 * are held against vertex counts, triangle counts and sizes worked out by hand, and
 * WrongWayTriangles tests that their winding and normals agree; the same helper checks meshes
 * merged with Append. The skinning tests share Arm, a two-bone chain whose bones are turned
 * between calls to BakeMesh, so a pose can be read back as vertices in the renderer's own space.
 * Bone indices follow the order of the renderer's bones list: 0 is the shoulder, 1 the elbow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SkinnedMeshBuilder.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Engine {
namespace {

// Every triangle's winding agrees with its vertex normals, which is what back-face culling relies on;
// returns how many triangles disagree.
int WrongWayTriangles(const Mesh& m) {
    int wrong = 0;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round on an empty
    // mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The cross product's length is twice the triangle's area, so a triangle collapsed to a
        // line or point has no direction to judge and is skipped.
        if (glm::length(face) < 1e-9f) continue;
        // The three corner normals are summed to get one direction for the whole face. A face at
        // right angles to that sum counts as wrong too.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f) ++wrong;
    }
    return wrong;
}

TEST(RenderMeshTest, PrimitivesAreConsistent) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        size_t vertices, triangles;
        glm::vec3 size;
        bool convex;  // normals point away from the centre
    };
    // Round shapes repeat their first column of vertices at the seam, so 24 segments need 25
    // columns. The sphere has 25 * 17 vertices, and its 24 * 16 * 2 triangles lose 24 at each
    // pole, where one triangle of a quad would have no area: 768 - 48 = 720. A cylinder cap has 26
    // vertices, 25 on the rim and one in the middle. The torus is 2 * (0.5 + 0.15) = 1.3 wide and
    // 2 * 0.15 = 0.3 high.
    const Case cases[] = {
        {"box", Primitives::Box(), 24, 12, {1, 1, 1}, true},
        {"sphere", Primitives::Sphere(0.5f, 24, 16), 25 * 17, 24 * 16 * 2 - 2 * 24, {1, 1, 1}, true},
        {"capsule", Primitives::Capsule(0.5f, 2.0f, 24, 6), 25 * 14, 24 * 13 * 2 - 2 * 24, {1, 2, 1}, true},
        {"cylinder", Primitives::Cylinder(0.5f, 2.0f, 24), 2 * 25 + 2 * 26, 24 * 2 + 2 * 24, {1, 2, 1}, true},
        {"cone", Primitives::Cone(0.5f, 1.0f, 24), 2 * 25 + 26, 24 + 24, {1, 1, 1}, true},
        {"plane", Primitives::Plane(10, 10, 10), 11 * 11, 200, {10, 0, 10}, false},
        {"quad", Primitives::Quad(), 4, 2, {1, 1, 0}, false},
        {"torus", Primitives::Torus(0.5f, 0.15f, 32, 12), 33 * 13, 32 * 12 * 2, {1.3f, 0.3f, 1.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.vertexCount(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        // These have to be ASSERTs: WrongWayTriangles looks up positions and normals by index
        // without checking the range.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
        for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (const glm::vec2& uv : m.uvs) {
            ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << uv.x << ", " << uv.y;
        }
        EXPECT_EQ(WrongWayTriangles(m), 0);
        const glm::vec3 size = m.bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(m.bounds().center), 0.0f, 1e-4f) << "primitives are centred";
        if (c.convex) {
            // With the shape centred on the origin, a vertex position is also its direction from
            // the centre, so an outward normal gives a dot product of at least 0. The torus fails
            // this on its inner side, where normals point at the centre.
            for (size_t i = 0; i < m.vertexCount(); ++i)
                ASSERT_GE(glm::dot(m.normals[i], m.positions[i]), -1e-4f) << "vertex " << i;
        }
    }
}

TEST(RenderMeshTest, FlatShapesFaceTheirDocumentedWay) {
    EXPECT_EQ(Primitives::Plane()->normals.front(), glm::vec3(0, 1, 0));
    EXPECT_EQ(Primitives::Quad()->normals.front(), glm::vec3(0, 0, -1)) << "towards a default camera";
}

TEST(RenderMeshTest, AppendMakesSubmeshesAndKeepsMirroredPartsOutward) {
    Mesh merged;
    merged.Append(*Primitives::Box(), glm::translate(glm::mat4(1.0f), {2, 0, 0}));
    // A scale of -1 on one axis turns the winding round, so Append has to reverse the triangles of
    // this part for the check below to find 0 wrong ones. The part starts at index 36, after the
    // box's 12 triangles.
    const int mirrored = merged.Append(*Primitives::Cone(), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    EXPECT_EQ(merged.subMeshCount(), 2);
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(merged.GetSubMesh(1).indexStart, 36u);
    EXPECT_EQ(merged.GetSubMesh(1).indexCount, Primitives::Cone()->indices.size());
    EXPECT_EQ(WrongWayTriangles(merged), 0);
    EXPECT_NEAR(merged.bounds().max().x, 2.5f, 1e-5f);
}

// Two bones in a row along +Y; the renderer sits at the origin.
struct Arm {
    // Members are initialised in the order they are declared: each bone needs its parent to exist
    // already, and the driver comes before all the objects.
    GameDriver driver;
    GameObject* root = GameObject::Create("Arm");
    Transform* shoulder = &GameObject::Create("Shoulder", &root->transform())->transform();
    Transform* elbow = &GameObject::Create("Elbow", shoulder)->transform();
    SkinnedMeshRenderer* skin = root->AddComponent<SkinnedMeshRenderer>();

    Arm() {
        elbow->localPosition = {0, 1, 0};
        skin->bones = {shoulder, elbow};
    }
};

TEST(RenderSkinningTest, VerticesFollowTheirBonesByWeight) {
    Arm arm;
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0.5f, 0, 0}, {0.5f, 1, 0}, {0.5f, 2, 0}};
    mesh->normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    // Each entry holds four bone indices, then their four weights. The lowest vertex follows the
    // shoulder, the middle one follows both by half, and the top one follows the elbow alone.
    mesh->boneWeights = {
        {{0, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}};
    // A bind pose takes a vertex from mesh space into its bone's space. The elbow sits at y = 1,
    // so the top vertex (0.5, 2, 0) becomes (0.5, 1, 0) there, the point that is passed to
    // TransformPoint below.
    mesh->bindposes = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0, -1, 0})};
    arm.skin->sharedMesh = mesh;

    Mesh posed;
    arm.skin->BakeMesh(posed);
    EXPECT_EQ(posed.positions, mesh->positions) << "the bind pose leaves the mesh as it is";

    // Bend the elbow 90 degrees about Z: its vertex swings from above the elbow to beside it.
    arm.elbow->localRotation = AngleAxis(90.0f, Vec3Forward);
    arm.skin->BakeMesh(posed);
    const glm::vec3 elbowOnly = arm.elbow->TransformPoint({0.5f, 1, 0});
    EXPECT_NEAR(glm::distance(posed.positions[2], elbowOnly), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(posed.positions[0], glm::vec3(0.5f, 0, 0)), 0.0f, 1e-5f);
    // The middle vertex is (0.5, 0, 0) in the elbow's space. Its result is the average of where
    // each bone alone would put it: unmoved by the shoulder, turned by the elbow.
    const glm::vec3 blended = 0.5f * (glm::vec3(0.5f, 1, 0) + arm.elbow->TransformPoint({0.5f, 0, 0}));
    EXPECT_NEAR(glm::distance(posed.positions[1], blended), 0.0f, 1e-5f);
    // Averaging two unit normals 90 degrees apart gives a length of about 0.71, so this holds only
    // if the blended normal is normalised again.
    EXPECT_NEAR(glm::length(posed.normals[1]), 1.0f, 1e-5f);

    // Moving the whole object moves nothing in its own space.
    arm.root->transform().localPosition = {5, 0, 0};
    Mesh moved;
    arm.skin->BakeMesh(moved);
    EXPECT_NEAR(glm::distance(moved.positions[2], posed.positions[2]), 0.0f, 1e-5f);
}

TEST(RenderSkinningTest, BuilderPartsRideTheirBoneWithTheirMaterialSlot) {
    Arm arm;
    arm.shoulder->localPosition = {0, 3, 0};  // bind away from the origin so bind poses matter
    SkinnedMeshBuilder builder(arm.root->transform(), {arm.shoulder, arm.elbow});
    auto box = Primitives::Box(glm::vec3(0.2f));
    builder.AddPart(*box, 1, 2, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}));  // forearm, slot 2
    builder.AddPart(*box, 0, 0);                                                 // upper arm, slot 0
    arm.skin->sharedMesh = builder.Build();
    const Mesh& built = *arm.skin->sharedMesh;
    ASSERT_EQ(built.subMeshCount(), 3);
    EXPECT_EQ(built.GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(built.GetSubMesh(1).indexCount, 0u) << "an unused slot keeps its place";
    EXPECT_EQ(built.GetSubMesh(2).indexCount, 36u);
    EXPECT_NEAR(built.bounds().max().y, 3 + 1 + 0.5f + 0.1f, 1e-5f);

    // Half a turn about X takes the forearm's centre from 0.5 above the elbow at y = 4 to 0.5
    // below it, so the box ends up between 3.4 and 3.6.
    arm.elbow->localRotation = AngleAxis(180.0f, Vec3Right);
    Mesh posed;
    arm.skin->BakeMesh(posed);
    const SubMesh forearm = posed.GetSubMesh(2);
    for (uint32_t k = forearm.indexStart; k < forearm.indexStart + forearm.indexCount; ++k)
        ASSERT_LT(posed.positions[posed.indices[k]].y, 4.0f) << "the forearm folded down past the elbow";
    const SubMesh upper = posed.GetSubMesh(0);
    EXPECT_NEAR(posed.positions[posed.indices[upper.indexStart]].y,
                built.positions[built.indices[upper.indexStart]].y, 1e-5f);
}

// A skinned model is left out of a culled view only when no pose of its bones can reach into it: a part
// swung on screen by its bone is drawn though the model's bind pose lies beside the view.
TEST(RenderSkinningTest, CullingFollowsTheBonesNotTheBindPose) {
    Arm arm;
    arm.root->transform().localPosition = {6, 0, 5};
    SkinnedMeshBuilder builder(arm.root->transform(), {arm.shoulder, arm.elbow});
    auto box = Primitives::Box(glm::vec3(0.4f));
    builder.AddPart(*box, 1, 0, glm::translate(glm::mat4(1.0f), {0, 4, 0}));  // a long reach above the elbow
    arm.skin->sharedMesh = builder.Build();
    arm.skin->materials = {Material::Default()};
    auto drawn = [&] {
        RenderQueue queue(CameraView::Looking({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
        queue.EnableCulling();
        arm.skin->CollectDraws(queue);
        return queue.items().size();
    };
    // BakeMesh gives positions in the object's own space; adding the root's x is enough to reach
    // world space because the root is neither turned nor scaled.
    auto partX = [&] {
        Mesh posed;
        arm.skin->BakeMesh(posed);
        return posed.bounds().center.x + arm.root->transform().position().x;
    };
    ASSERT_GT(partX(), 5.0f) << "bound upright, beside the view (2.9 wide either side at this depth)";
    // Swing the arm over towards the middle of the view.
    arm.shoulder->localRotation = AngleAxis(90.0f, Vec3Forward);
    // The part hangs 5 units from the shoulder at x = 6, so a quarter turn puts it at x = 1 or x =
    // 11. If it went outwards, swing it the other way, so the test does not depend on the sign of
    // the rotation.
    if (partX() > 6.0f) arm.shoulder->localRotation = AngleAxis(-90.0f, Vec3Forward);
    ASSERT_LT(std::abs(partX()), 2.0f);
    EXPECT_EQ(drawn(), 1u);
    // The whole model far off to the side: nothing to pose or draw.
    arm.root->transform().localPosition = {100, 0, 5};
    EXPECT_EQ(drawn(), 0u);
}

}  // namespace
}  // namespace Engine
