#pragma once

#include "platform/core/MathUtil.h"
#include "platform/render/Material.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: sky, fog and ambient light. Scenes set these when they are built.
class RenderSettings {
public:
    static inline MaterialPtr skybox;  // a Skybox-shader material; null clears to the camera colour
    static inline bool fog = false;
    static inline Color fogColor = Color(0.5f, 0.5f, 0.5f);
    static inline FogMode fogMode = FogMode::Exponential;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;  // linear fog only
    static inline float fogEndDistance = 300.0f;
    static inline Color ambientLight = Color(0.35f, 0.36f, 0.4f);

    static void Reset();
};

}  // namespace Engine
