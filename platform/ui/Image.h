#pragma once

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSprites.h"

namespace Engine {

// A sprite or a plain colour filling its rect. Filled images show part of themselves (progress bars,
// timers); sliced images keep their borders unscaled (panels).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    SpritePtr sprite;  // null: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect
    // Sliced: left, bottom, right, top border in sprite pixels; one sprite pixel is one canvas unit divided
    // by pixelsPerUnitMultiplier.
    glm::vec4 border{0.0f};
    float pixelsPerUnitMultiplier = 1.0f;
    bool fillCenter = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Uses a procedural nine-slice sprite: sets sprite, border and the Sliced type. A rounded rectangle is
    // drawn from a copy rasterised at the pixel size the canvas shows it at, so its corners and outline are
    // read a texel per pixel instead of shrunk through mipmaps (and stay crisp), while sprite and border
    // keep what was given.
    void SetSlicedSprite(const SlicedSprite& sliced);
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();
    glm::vec2 spriteSize() const;  // pixels of the sprite's region; 0 without a texture

    void PopulateMesh(UiMesh& mesh, const UiRect& rect, const UiMeshContext& context) override;
    glm::vec2 PreferredSize() override { return spriteSize(); }

private:
    UiRect AspectFitted(const UiRect& rect);
    void AddSliced(UiMesh& mesh, const UiRect& rect, const Sprite* art, glm::vec4 artBorder,
                   float artPixelsPerUnit) const;
    void AddFilled(UiMesh& mesh, const UiRect& rect, const glm::vec4& uv) const;
    void AddRadial(UiMesh& mesh, const UiRect& rect, const glm::vec4& uv) const;

    float fillAmount_ = 1.0f;
    struct {
        SlicedSprite source;  // as given to SetSlicedSprite
        float pixelsPerTexel = 0.0f;
        SlicedSprite drawn;  // source's style at pixelsPerTexel
    } rounded_;
};

}  // namespace Engine
