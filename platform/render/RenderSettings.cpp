/*
 * Puts the scene's shared sky, fog and ambient settings back to the values they start with.
 */
#include "platform/render/RenderSettings.h"

namespace Engine {

void RenderSettings::Reset() {
    skybox.reset();
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f);
    fogMode = FogMode::Exponential;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = Color(0.35f, 0.36f, 0.4f);
}

}  // namespace Engine
