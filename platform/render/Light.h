#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace Engine {

enum class LightType { Directional };

// A sun: shines along its transform's forward. The renderer uses the first enabled one.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color(1.0f, 0.96f, 0.9f);
    float intensity = 1.0f;

    static const std::vector<Light*>& All();
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
