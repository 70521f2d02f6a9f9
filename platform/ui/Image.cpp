/*
 * Turns a sprite, or a plain colour when there is none, into the triangles that draw it.
 * PopulateMesh sets the texture and branches on the type: one quad, a three by three grid with
 * fixed borders, or the part of the rect the fill amount leaves. Positions run y up while v0 is
 * the sprite's top edge, so quads take UVs as left, top, right, bottom and the helpers flip v. The
 * rounded rectangle copy stays in rounded_ between calls until its pixel scale changes.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSprites.h"

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

glm::vec4 SpriteUv(const Sprite* s) {
    return s ? glm::vec4(s->u0, s->v0, s->u1, s->v1) : glm::vec4(0, 0, 1, 1);
}

// UV at a normalized position inside the quad (y up; v0 is the top edge).
glm::vec2 UvAt(const glm::vec4& uv, glm::vec2 n) {
    return {uv.x + (uv.z - uv.x) * n.x, uv.w + (uv.y - uv.w) * n.y};
}

UiVertex VertexAt(const UiRect& r, const glm::vec4& uv, glm::vec2 n, const glm::vec4& color) {
    return {r.PointAt(n), UvAt(uv, n), color};
}

// Where the ray from the centre of the unit square at `degrees` leaves it, in 0..1 coordinates.
glm::vec2 SquareEdgePoint(float degrees) {
    // The longer component of the direction is stretched to 0.5, the distance from centre to side.
    // It is at least about 0.707, so the division is never by zero. At 45 degrees t is 0.707 and
    // the point is the corner (1, 1).
    const float a = degrees * Pi / 180.0f;
    const glm::vec2 d(std::cos(a), std::sin(a));
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN becomes 0 first: it fails both of clamp's comparisons and would come back unchanged.
    fillAmount_ = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
}

void Image::SetSlicedSprite(const SlicedSprite& sliced) {
    sprite = sliced.sprite;
    border = sliced.border;
    type = Type::Sliced;
    // Clearing this sets the cached scale back to 0, so the next draw that needs a scaled copy
    // rasterises one from the new style.
    rounded_ = {};
    rounded_.source = sliced;
}

glm::vec2 Image::spriteSize() const {
    if (!sprite || !sprite->texture) return glm::vec2(0.0f);
    return {std::abs(sprite->u1 - sprite->u0) * static_cast<float>(sprite->texture->width),
            std::abs(sprite->v1 - sprite->v0) * static_cast<float>(sprite->texture->height)};
}

void Image::SetNativeSize() {
    const glm::vec2 size = spriteSize();
    if (size.x <= 0 || size.y <= 0) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

UiRect Image::AspectFitted(const UiRect& rect) {
    const glm::vec2 size = spriteSize();
    if (!preserveAspect || size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const glm::vec2 pivot = rectTransform().pivot;
    const float spriteRatio = size.x / size.y;
    UiRect r = rect;
    // The pivot shares out the spare room. A 2:1 sprite in a 100 by 100 rect takes the other
    // branch: height 50, and with pivot.y 0.5 the rect moves up 25.
    if (rect.width / rect.height > spriteRatio) {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& rect, const UiMeshContext& context) {
    mesh.texture = sprite ? sprite->texture : nullptr;
    const glm::vec4 uv = SpriteUv(sprite.get());
    switch (type) {
        case Type::Simple:
            mesh.AddQuad(AspectFitted(rect), uv, color);
            break;
        case Type::Sliced: {
            const float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
            // Screen pixels covered by one sprite texel: canvasScale 1.5 and multiplier 2 give
            // 0.75. Within 0.01 of 1 the given sprite already fits and is drawn as it is.
            const float pixelsPerTexel = context.canvasScale / multiplier;
            const SlicedSprite& source = rounded_.source;
            // Only while the image still shows the rounded rectangle it was given.
            if (source.style && source.sprite == sprite && source.border == border && pixelsPerTexel > 0.0f &&
                std::abs(pixelsPerTexel - 1.0f) > 0.01f) {
                if (rounded_.pixelsPerTexel != pixelsPerTexel) {
                    rounded_.drawn = UiSprites::RoundedRect(source.style->Scaled(pixelsPerTexel));
                    rounded_.pixelsPerTexel = pixelsPerTexel;
                }
                const Sprite* art = rounded_.drawn.sprite.get();
                mesh.texture = art->texture;
                // The copy's border is in screen pixels, so canvasScale alone turns it into canvas
                // units; the multiplier is already in the copy's scale. A border of 12 at 0.75
                // becomes 9, and 9 / 1.5 is 6 units, the same as 12 / 2.
                AddSliced(mesh, rect, art, rounded_.drawn.border, context.canvasScale);
                break;
            }
            AddSliced(mesh, rect, sprite.get(), border, multiplier);
            break;
        }
        case Type::Filled:
            AddFilled(mesh, AspectFitted(rect), uv);
            break;
    }
}

void Image::AddSliced(UiMesh& mesh, const UiRect& rect, const Sprite* art, glm::vec4 artBorder,
                      float artPixelsPerUnit) const {
    const glm::vec4 uv = SpriteUv(art);
    const glm::vec2 px =
        art && art->texture
            ? glm::vec2(std::abs(art->u1 - art->u0) * static_cast<float>(art->texture->width),
                        std::abs(art->v1 - art->v0) * static_cast<float>(art->texture->height))
            : glm::vec2(0.0f);
    const glm::vec4& border = artBorder;
    // Besides having no border to keep, this case would divide by a zero px below.
    if (px.x <= 0 || px.y <= 0 || border == glm::vec4(0.0f)) {
        mesh.AddQuad(rect, uv, color);
        return;
    }
    const float unitsPerPixel = 1.0f / artPixelsPerUnit;
    // Borders in local units, shrunk together when the rect is smaller than both borders.
    glm::vec4 b = border * unitsPerPixel;
    // Borders of 20 and 20 in a rect 30 wide give 0.75, so both become 15 and the middle column
    // has no width. The UVs below use the unshrunk border, so corners are squeezed whole, not
    // cropped.
    const float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1.0f;
    b *= glm::vec4(sx, sy, sx, sy);
    const std::array<float, 4> xs{rect.xMin(), rect.xMin() + b.x, rect.xMax() - b.z, rect.xMax()};
    const std::array<float, 4> ys{rect.yMin(), rect.yMin() + b.y, rect.yMax() - b.w, rect.yMax()};
    // Texture coordinates of the same lines; v runs downwards from the top edge v0.
    const float du = (uv.z - uv.x) / px.x, dv = (uv.w - uv.y) / px.y;
    const std::array<float, 4> us{uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    const std::array<float, 4> vs{uv.w, uv.w - border.y * dv, uv.y + border.w * dv, uv.y};
    // A flat centre is painted plain, first: the rasteriser's dearest step is reading the texture, and the
    // centre is most of a panel. The texture would give every one of its pixels the same colour.
    const bool plainCentre = fillCenter && art->flatCenter && mesh.vertices.empty();
    if (plainCentre) {
        const Color& flat = *art->flatCenter;
        mesh.AddQuad(UiRect::MinMax({xs[1], ys[1]}, {xs[2], ys[2]}), {us[1], vs[2], us[2], vs[1]},
                     Color(color.r * flat.r, color.g * flat.g, color.b * flat.b, color.a * flat.a));
        // The plain vertices are counted from the start of the mesh, which is why the centre is
        // drawn this way only into an empty one.
        mesh.plainCount = mesh.vertices.size();
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && (!fillCenter || plainCentre)) continue;
            const UiRect cell = UiRect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            mesh.AddQuad(cell, {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
        }
}

void Image::AddFilled(UiMesh& mesh, const UiRect& rect, const glm::vec4& uv) const {
    const float amount = fillAmount_;
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, rect, uv);
        return;
    }
    glm::vec2 n0(0.0f), n1(1.0f);
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Values other than 1 fill from the left or bottom. An amount of 0.3 from the right sets n0.x
    // to 0.7; cutting the UVs at the same points uncovers the sprite instead of squeezing it.
    if (fillOrigin == 1)
        n0[axis] = 1.0f - amount;  // Right / Top
    else
        n1[axis] = amount;
    const glm::vec2 uvMin = UvAt(uv, n0), uvMax = UvAt(uv, n1);
    mesh.AddQuad(UiRect::MinMax(rect.PointAt(n0), rect.PointAt(n1)), {uvMin.x, uvMax.y, uvMax.x, uvMin.y},
                 color);
}

void Image::AddRadial(UiMesh& mesh, const UiRect& rect, const glm::vec4& uv) const {
    const glm::vec4 c = color.ToVec4();
    if (fillAmount_ >= 1.0f) {
        mesh.AddQuad(rect, uv, color);
        return;
    }
    // Angles are measured in the unit square, so a quarter fill is a quarter of any rect.
    static constexpr float OriginAngle[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = OriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = fillAmount_ * 360.0f;
    // Angles grow counterclockwise with y up, so clockwise runs negative.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    std::vector<glm::vec2> outline{SquareEdgePoint(start)};
    std::vector<float> cornerOffsets;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start to this corner along the sweep; fmod keeps the sign, hence the
        // added 360. Clockwise from the bottom (-90), the corner at 225 gives -315, so 45. A
        // quarter fill sweeps 90 and passes only that corner, making two triangles; without it the
        // edge would cut straight across.
        float offset = std::fmod(direction * (corner - start), 360.0f);
        if (offset < 0) offset += 360.0f;
        if (offset > 0 && offset < sweep) cornerOffsets.push_back(offset);
    }
    // Corners were visited by angle, but the fan needs its outline in sweep order.
    std::sort(cornerOffsets.begin(), cornerOffsets.end());
    for (float offset : cornerOffsets) outline.push_back(SquareEdgePoint(start + direction * offset));
    outline.push_back(SquareEdgePoint(start + direction * sweep));
    const UiVertex centre = VertexAt(rect, uv, glm::vec2(0.5f), c);
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        mesh.AddTriangle(centre, VertexAt(rect, uv, outline[i], c), VertexAt(rect, uv, outline[i + 1], c));
}

}  // namespace Engine
