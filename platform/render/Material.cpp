/*
 * Builds materials on the heap under shared ownership, each factory starting from the plain one.
 */
#include "platform/render/Material.h"

namespace Engine {

MaterialPtr Material::Create(std::string name, Color color, MaterialShader shader) {
    return std::make_shared<Material>(std::move(name), color, shader);
}

MaterialPtr Material::CreateSky(Color top, Color horizon, Color bottom, float exponent) {
    auto m = Create("Sky", Color::White(), MaterialShader::Skybox);
    m->skyTopColor = top;
    m->skyHorizonColor = horizon;
    m->skyBottomColor = bottom;
    m->skyExponent = exponent;
    return m;
}

// Made on the first call and then handed to every caller, so an edit shows on all its users; Clone
// it first.
const MaterialPtr& Material::Default() {
    static const MaterialPtr material = Create("Default-Material", Color(0.8f, 0.8f, 0.8f));
    return material;
}

}  // namespace Engine
