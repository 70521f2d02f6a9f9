/*
 * Builds painted primitives under a parent transform. Block and SmallProp both go through Prop,
 * which takes its material from the cache in Paint, so props of equal colour and shader share one
 * material whoever asks for it.
 */
#include "game/content/stage/StageKit.h"

#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Core::Content {

using namespace Engine;

MaterialPtr Paint(Color color, MaterialShader shader) {
    using Key = std::tuple<float, float, float, float, int>;
    // Entries are never removed, so a material stays for later calls; changing one would recolour
    // all props that share it. Channels compare exactly, so a tiny colour difference makes a new
    // entry.
    static std::map<Key, MaterialPtr> cache;
    const Key key{color.r, color.g, color.b, color.a, static_cast<int>(shader)};
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Material::Create("Paint", color, shader)).first;
    return it->second;
}

GameObject& Prop(PrimitiveType type, const std::string& name, Transform& parent, glm::vec3 position,
                 glm::vec3 scale, Color color, glm::vec3 eulerDegrees, MaterialShader shader) {
    GameObject& object = *CreatePrimitive(type, name, &parent);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    object.transform().SetLocalEulerAngles(eulerDegrees);
    object.GetComponent<MeshRenderer>()->SetMaterial(Paint(color, shader));
    return object;
}

GameObject& SmallProp(PrimitiveType type, const std::string& name, Transform& parent, glm::vec3 position,
                      glm::vec3 scale, Color color, glm::vec3 eulerDegrees, MaterialShader shader) {
    GameObject& object = Prop(type, name, parent, position, scale, color, eulerDegrees, shader);
    // Only the mesh is swapped, after Prop has set pose and material; it must be the same type for
    // the scale to keep its meaning.
    object.GetComponent<MeshFilter>()->mesh = Primitives::SharedCoarse(type);
    return object;
}

GameObject& Block(const std::string& name, Transform& parent, glm::vec3 footCentre, glm::vec3 size,
                  Color color) {
    // The box is centred on its origin, so it is lifted by half its height: size.y 4 with the foot
    // at y 0 puts the centre at y 2.
    return Prop(PrimitiveType::Box, name, parent, footCentre + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size,
                color);
}

}  // namespace Core::Content
