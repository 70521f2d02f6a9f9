#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Engine {

enum class MaterialShader {
    Lit,     // one directional light plus ambient
    Unlit,   // colour and texture as they are
    Skybox,  // vertical gradient; only as RenderSettings::skybox
};

enum class BlendMode { Opaque, Transparent };

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// How a surface looks. Shared by pointer: renderers holding the same material change together.
class Material {
public:
    Material() = default;
    Material(std::string name, Color color, MaterialShader shader = MaterialShader::Lit)
        : name(std::move(name)), color(color), shader(shader) {}

    std::string name;
    Color color = Color::White();
    TexturePtr mainTexture;
    glm::vec2 mainTextureScale{1.0f};
    glm::vec2 mainTextureOffset{0.0f};
    MaterialShader shader = MaterialShader::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    bool doubleSided = false;
    bool receiveFog = true;

    // Gradient sky: horizon colour at eye level, blending to top above and bottom below.
    Color skyTopColor = Color::FromHex(0x3a6ea5);
    Color skyHorizonColor = Color::FromHex(0xd8e4f0);
    Color skyBottomColor = Color::FromHex(0x6b6b73);
    float skyExponent = 1.0f;  // above 1 keeps the horizon colour higher up

    // Alpha below one draws blended even when the blend mode says opaque, so fading just works.
    bool IsTransparent() const { return blendMode == BlendMode::Transparent || color.a < 0.999f; }
    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }

    static MaterialPtr Create(std::string name, Color color, MaterialShader shader = MaterialShader::Lit);
    static MaterialPtr CreateSky(Color top, Color horizon, Color bottom, float exponent = 1.0f);
    // A light grey lit material, shared.
    static const MaterialPtr& Default();
};

}  // namespace Engine
