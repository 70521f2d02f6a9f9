/*
 * Checks that folding a tree's still, opaque props into one combined mesh changes the number of
 * draws but not what is drawn. Trees are compared as sorted lists of world triangles taken from
 * the render queue, so a folded row can be held against an untouched twin built the same way. The
 * tests also cover which props stay out, how a batch finds its pieces by path, and geometry that
 * is dropped and made again on demand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/StaticBatching.h"

namespace Engine {
namespace {

// Has no behaviour of its own; its presence on an object is enough to keep that object and its
// children out of the batch.
class Spinner : public Component {};

// Position and scale are local to the parent. The fixed turn of 30 degrees about y makes folding
// carry rotation through as well as offset and scale, or the triangles would no longer match.
GameObject& Put(PrimitiveType type, const char* name, Transform& parent, glm::vec3 position, glm::vec3 scale,
                const MaterialPtr& material) {
    GameObject& g = *CreatePrimitive(type, name, &parent);
    g.transform().localPosition = position;
    g.transform().localScale = scale;
    g.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    g.GetComponent<MeshRenderer>()->SetMaterial(material);
    return g;
}

// Every world-space triangle a tree draws, with its colour, in a canonical order.
std::vector<std::vector<float>> WorldTriangles(GameObject& root) {
    RenderQueue queue(CameraView::Looking({0, 2, -10}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
    queue.CollectHierarchy(root);
    std::vector<std::vector<float>> out;
    for (const DrawItem& d : queue.items())
        for (uint32_t i = d.indexStart; i < d.indexStart + d.indexCount; i += 3) {
            // Each row starts with red, green and a transparency flag, so a triangle that ends up
            // in the wrong paint fails even when it stands in the right place. Blue is not needed:
            // white and gold already differ in green, and glass differs from both by its flag.
            std::vector<float> tri{d.color.r, d.color.g, d.transparent ? 1.0f : 0.0f};
            std::vector<glm::vec3> corners;
            for (uint32_t k = 0; k < 3; ++k)
                corners.push_back(
                    glm::vec3(d.model * glm::vec4(d.mesh->positions[d.mesh->indices[i + k]], 1.0f)));
            // Rotate the corners so the smallest comes first: the same triangle compares equal.
            auto less = [](const glm::vec3& a, const glm::vec3& b) {
                // Coordinates that round to the same thousandth count as equal, so float noise
                // cannot pick the corner. With x at 1.00001 and 1.00002 both round to 1000, and y
                // decides.
                return std::lround(a.x * 1e3f) != std::lround(b.x * 1e3f)   ? a.x < b.x
                       : std::lround(a.y * 1e3f) != std::lround(b.y * 1e3f) ? a.y < b.y
                                                                            : a.z < b.z;
            };
            // Rotating keeps the winding: B C A becomes A B C, never A C B, so a triangle turned
            // inside out still compares as different.
            std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end(), less),
                        corners.end());
            // Folded vertices reach world space by another calculation than the separate props, so
            // the stored values are rounded to thousandths before they are compared exactly. A
            // finished row holds 3 + 9 = 12 numbers.
            for (const glm::vec3& c : corners)
                for (float v : {c.x, c.y, c.z}) tri.push_back(std::round(v * 1e3f) / 1e3f);
            out.push_back(tri);
        }
    // Folding changes the order of the draws, which sorting takes out of the comparison.
    // Duplicates stay in the list, so a triangle drawn twice is still noticed.
    std::sort(out.begin(), out.end());
    return out;
}

// A lamp row under a moved, turned root: two opaque paints, a glass shade, a switched-off bulb, a prop on a
// behaviour's object, one kept apart and one carrying a trigger.
struct Row {
    // Each row makes its own materials. Two rows are therefore compared by colour, while the check
    // on a batch's materials looks for these very pointers.
    MaterialPtr white = Material::Create("White", Color(1, 1, 1)),
                gold = Material::Create("Gold", Color(1, 0.8f, 0));
    MaterialPtr glass = Material::Create("Glass", Color(0.5f, 0.5f, 1, 0.4f));
    GameObject& root = *GameObject::Create("Row");
    GameObject* off = nullptr;
    GameObject* spinning = nullptr;
    GameObject* apart = nullptr;
    GameObject* trigger = nullptr;

    Row() {
        // With the root moved, turned and doubled in size, a batch that put world positions under
        // it unchanged would have the root's transform applied twice.
        root.transform().localPosition = {3, 0, 5};
        root.transform().SetLocalEulerAngles({0, 90, 0});
        root.transform().localScale = glm::vec3(2.0f);
        for (int i = 0; i < 3; ++i) {
            GameObject& post = Put(PrimitiveType::Cylinder, ("Post" + std::to_string(i)).c_str(),
                                   root.transform(), {0, 0.5f, i * 2.0f}, {0.1f, 0.5f, 0.1f}, white);
            // A lamp is a child of its post and inherits the uneven scale: 2.0 times {0.1, 0.5,
            // 0.1} gives {0.2, 1, 0.2} in the row's space. All three share one name, so only a
            // path such as Post1/Lamp tells them apart.
            Put(PrimitiveType::Sphere, "Lamp", post.transform(), {0, 1.2f, 0}, glm::vec3(2.0f), gold);
        }
        Put(PrimitiveType::Sphere, "Shade", root.transform(), {0, 2, 0}, glm::vec3(0.5f), glass);
        off = &Put(PrimitiveType::Box, "Off", root.transform(), {1, 0, 0}, glm::vec3(0.3f), gold);
        off->SetActive(false);
        spinning = &Put(PrimitiveType::Box, "Spinning", root.transform(), {2, 0, 0}, glm::vec3(0.3f), white);
        spinning->AddComponent<Spinner>();
        // Carries no Spinner itself; it stays out of the batch because its parent has one.
        Put(PrimitiveType::Box, "OnSpinner", spinning->transform(), {0, 1, 0}, glm::vec3(1.0f), white);
        apart = &Put(PrimitiveType::Box, "Apart", root.transform(), {3, 0, 0}, glm::vec3(0.3f), gold);
        trigger = &Put(PrimitiveType::Box, "Trigger", root.transform(), {4, 0, 0}, glm::vec3(0.3f), white);
        // A collider does not hold a prop back as a Spinner does, so this box is folded and
        // counted.
        trigger->AddComponent<BoxCollider>()->isTrigger = true;
    }
};

TEST(StaticBatchingTest, FoldsStillOpaquePropsIntoOneDrawPerPaintAndDrawsTheSameTriangles) {
    GameDriver driver;
    Row row, twin;
    // The row has twelve props; the five left out are the shade, the switched-off box, the
    // spinning box, its child and the one passed in as kept apart.
    EXPECT_EQ(StaticBatching::Combine(row.root, {row.apart}), 7) << "three posts, three lamps, the trigger";
    EXPECT_EQ(WorldTriangles(row.root), WorldTriangles(twin.root));

    GameObject* combined = row.root.transform().Find("Combined")
                               ? &row.root.transform().Find("Combined")->gameObject()
                               : nullptr;
    ASSERT_NE(combined, nullptr);
    const auto* renderer = combined->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Seven props share two paints, which gives two materials and two sub-meshes. White comes
    // first because Post0 is the first prop in the tree, and its lamp then brings gold.
    EXPECT_EQ(renderer->materials, (std::vector<MaterialPtr>{row.white, row.gold}))
        << "in the order first met";
    EXPECT_EQ(combined->GetComponent<MeshFilter>()->mesh->subMeshCount(), 2);

    // The batch knows its pieces by path, each with the box it had where it stands (the twin still has it).
    const auto* batch = combined->GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->pieces.size(), 7u);
    const std::vector<Bounds> boxes = batch->WorldPieceBounds();
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(batch->pieces[i].path);
        // Piece paths start at the root, so the same string finds the matching prop in the twin.
        const Transform* original = twin.root.transform().Find(batch->pieces[i].path);
        ASSERT_NE(original, nullptr);
        const Bounds expected = *original->gameObject().GetComponent<MeshRenderer>()->worldBounds();
        EXPECT_NEAR(glm::distance(boxes[i].center, expected.center), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(boxes[i].extents, expected.extents), 0.0f, 1e-4f);
    }

    // Folded objects keep their place in the tree and their collider, not their renderer.
    EXPECT_EQ(row.trigger->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(row.trigger->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(row.root.transform().Find("Post1/Lamp"), nullptr);
    // Left drawing on their own: the glass, the switched-off prop, the behaviour's tree, the one kept apart.
    for (const char* name : {"Shade", "Off", "Spinning", "Spinning/OnSpinner", "Apart"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(row.root.transform().Find(name), nullptr);
        EXPECT_NE(row.root.transform().Find(name)->gameObject().GetComponent<MeshRenderer>(), nullptr);
    }
    // The batch moves with its root, as the props did.
    for (Row* r : {&row, &twin}) r->root.transform().localPosition += glm::vec3(-1, 0, 7);
    // Vertices fixed in world space would fail here, since only the twin's triangles would have
    // moved.
    EXPECT_EQ(WorldTriangles(row.root), WorldTriangles(twin.root));
}

TEST(StaticBatchingTest, ABatchLetsItsGeometryGoAndMakesItAgainTheSame) {
    // Once on the GPU a batch needs no CPU copy: it still draws and culls as before, and a reader (or a
    // new GL context) gets the very same geometry back from the props' meshes.
    GameDriver driver;
    Row row;
    ASSERT_EQ(StaticBatching::Combine(row.root, {row.apart}), 7);
    ASSERT_NE(row.root.transform().Find("Combined"), nullptr);
    GameObject& combined = row.root.transform().Find("Combined")->gameObject();
    const MeshPtr mesh = combined.GetComponent<MeshFilter>()->mesh;
    const auto* renderer = combined.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(mesh->readable) << "only drawn";
    // A full copy by value, because the arrays behind the shared pointer are about to be emptied.
    // The triangles below must be taken now for the same reason: WorldTriangles reads positions
    // and indices.
    const Mesh before = *mesh;
    const std::vector<std::vector<float>> triangles = WorldTriangles(row.root);
    const std::optional<Bounds> box = renderer->worldBounds();
    ASSERT_TRUE(box);

    mesh->DropVertices();
    EXPECT_FALSE(mesh->hasVertices());
    EXPECT_TRUE(mesh->indices.empty() && mesh->normals.empty() && mesh->uvs.empty());
    EXPECT_EQ(mesh->version, before.version) << "the GPU copy stays good";
    EXPECT_EQ(mesh->subMeshCount(), 2);
    // The ranges have to outlive the index data, as a draw still needs its start and count when
    // the indices are gone.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mesh->GetSubMesh(i).indexStart, before.GetSubMesh(i).indexStart);
        EXPECT_EQ(mesh->GetSubMesh(i).indexCount, before.GetSubMesh(i).indexCount);
    }
    ASSERT_TRUE(renderer->worldBounds());
    // Compared exactly: with no positions left to measure, the box must be the one kept from
    // before.
    EXPECT_EQ(renderer->worldBounds()->center, box->center);
    EXPECT_EQ(renderer->worldBounds()->extents, box->extents);
    // WorldTriangles would read the vertices that are gone, so the draws themselves are counted
    // here.
    RenderQueue queue(CameraView::Looking({0, 2, -10}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
    queue.CollectHierarchy(row.root);
    size_t batchDraws = 0;
    for (const DrawItem& d : queue.items()) batchDraws += d.mesh == mesh ? 1 : 0;
    EXPECT_EQ(batchDraws, 2u) << "a draw per paint, geometry or not";

    // The arrays are compared element by element, so making them again must visit the pieces in
    // the same order with the same arithmetic. Otherwise the kept ranges and the unchanged version
    // would no longer fit the data.
    ASSERT_TRUE(mesh->LoadVertices());
    EXPECT_EQ(mesh->positions, before.positions);
    EXPECT_EQ(mesh->normals, before.normals);
    EXPECT_EQ(mesh->uvs, before.uvs);
    EXPECT_EQ(mesh->indices, before.indices);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->version, before.version);
    EXPECT_EQ(WorldTriangles(row.root), triangles);

    // A mesh nothing can make again keeps what it has.
    Mesh plain = *Primitives::Box();
    plain.DropVertices();
    EXPECT_TRUE(plain.hasVertices());
}

TEST(StaticBatchingTest, LeavesATreeWithLessThanTwoPropsAlone) {
    GameDriver driver;
    GameObject& root = *GameObject::Create("Lone");
    Put(PrimitiveType::Box, "Only", root.transform(), {0, 0, 0}, glm::vec3(1.0f), Material::Default());
    // The result is 0, not 1: a lone prop is not folded, no child is added and the prop keeps its
    // renderer.
    EXPECT_EQ(StaticBatching::Combine(root), 0);
    EXPECT_EQ(root.transform().Find("Combined"), nullptr);
    EXPECT_NE(root.transform().Find("Only")->gameObject().GetComponent<MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace Engine
