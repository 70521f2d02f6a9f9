#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Engine {

class Transform;

// The stored position, rotation and scale of a transform and of each transform above it, bit for bit:
// everything its world matrix and rotation are made from. Memos keyed by it give the answers a fresh
// computation would.
class TransformChain {
public:
    bool Same(const Transform& from) const;  // false until the first Take
    void Take(const Transform& from);

private:
    struct Link {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> links_;  // `from` first, then its parents
    bool taken_ = false;
};

}  // namespace Engine
