#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Core::Content {

// One shared material per colour and shader, so a scene of props stays a handful of materials.
Engine::MaterialPtr Paint(Engine::Color color, Engine::MaterialShader shader = Engine::MaterialShader::Lit);

// A primitive in its parent's space with a painted material. Sizes follow the primitives: a unit box and
// sphere, capsules and cylinders two units tall, a cone one unit tall.
Engine::GameObject& Prop(Engine::PrimitiveType type, const std::string& name, Engine::Transform& parent,
                         glm::vec3 position, glm::vec3 scale, Engine::Color color,
                         glm::vec3 eulerDegrees = {},
                         Engine::MaterialShader shader = Engine::MaterialShader::Lit);

// A prop that stays a few pixels across from the camera (lamps, bulbs, posts, eyes): the primitive's coarse
// cut, which looks the same at that size for a fraction of the triangles.
Engine::GameObject& SmallProp(Engine::PrimitiveType type, const std::string& name, Engine::Transform& parent,
                              glm::vec3 position, glm::vec3 scale, Engine::Color color,
                              glm::vec3 eulerDegrees = {},
                              Engine::MaterialShader shader = Engine::MaterialShader::Lit);

// A box given by its size, standing on y = base.
Engine::GameObject& Block(const std::string& name, Engine::Transform& parent, glm::vec3 footCentre,
                          glm::vec3 size, Engine::Color color);

}  // namespace Core::Content
