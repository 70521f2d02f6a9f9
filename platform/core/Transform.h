#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of one game object in its parent's space, plus the hierarchy.
// Local values are plain fields; world values are computed through the parents.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return *gameObject_; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * Vec3Forward; }
    glm::vec3 up() const { return rotation() * Vec3Up; }
    glm::vec3 right() const { return rotation() * Vec3Right; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void Translate(const glm::vec3& delta) { localPosition += delta; }
    void Rotate(const glm::vec3& eulerDegrees) { localRotation = localRotation * EulerToQuat(eulerDegrees); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = Vec3Up);

    // Hierarchy. worldPositionStays keeps the world pose when the parent changes.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // "A/B/C" relative to this transform; null when any step is missing.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
