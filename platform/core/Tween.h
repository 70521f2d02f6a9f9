#pragma once

#include <cstddef>

namespace Engine {

// Drives every running tween once per frame (filled in by the tween implementation).
class TweenManager {
public:
    void Update(float deltaTime, float unscaledDeltaTime);
    void Clear();
    size_t Count() const;
};

}  // namespace Engine
