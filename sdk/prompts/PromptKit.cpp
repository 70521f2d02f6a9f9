/*
 * Supplies the building blocks of the SDK's dialogs: canvas roots, boxes, cards, labels, buttons,
 * tweens and pictures painted in code. PromptRoot() starts a dialog, and the layout helpers hang
 * children under the transform they are given. The pictures come from PaintRows(), which samples a
 * shading function in unit coordinates; they are kept in function statics and shared by later
 * callers. The shine can also be painted in bands, over several calls.
 */
#include "sdk/prompts/PromptKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSprites.h"

namespace TavikSdk::Internal::Ui {

using namespace Engine;

GameObject& PromptRoot(GameObject& root, int sortingOrder, bool takesInput) {
    root.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    Group(root, 1.0f, takesInput);
    return root;
}

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    return UiBuild::Box(name, parent, anchor, offset, size);
}

RectTransform& FullBox(const std::string& name, Transform& parent) {
    return UiBuild::Stretched(name, parent);
}

Image& Card(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            Color fill, int radius, int outline, Color outlineColor) {
    return UiBuild::RoundedPanel(name, parent, anchor, offset, size, fill, radius, outline, outlineColor);
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize, Color color,
            bool bold, TextAnchor alignment) {
    Text& label = *FullBox(name, parent).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = alignment;
    return label;
}

// The card's own object carries the button, and the label is a child stretched over it. The
// returned button has no listener yet; the caller adds one.
Button& PromptButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, const std::string& text, Color fill, int fontSize) {
    Image& background = Card(name, parent, anchor, offset, size, fill, 56, 10);
    auto& button = *background.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    Label("Text", background.transform(), text, fontSize, PromptPalette::White);
    return button;
}

// Reuses a group the object already has, so calling this again changes the settings instead of
// adding a second group.
CanvasGroup& Group(GameObject& object, float alpha, bool takesInput) {
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (!group) group = object.AddComponent<CanvasGroup>();
    group->alpha = alpha;
    group->interactable = group->blocksRaycasts = takesInput;
    return *group;
}

// The lambdas hold a Ref instead of the reference and test it on each call, because the tween can
// outlast this function and its caller.
Tween TweenAlpha(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> target = &group;
    return Tweens::To(
        target, [target] { return target ? target->alpha : 0.0f; },
        [target](float a) {
            if (target) target->alpha = a;
        },
        alpha, duration);
}

// Writes x alone, so a y tween can run on the same rect without the two overwriting each other.
Tween TweenAnchoredX(RectTransform& rect, float x, float duration) {
    Ref<RectTransform> target = &rect;
    return Tweens::To(
        target, [target] { return target ? target->anchoredPosition.x : 0.0f; },
        [target](float v) {
            if (target) target->anchoredPosition.x = v;
        },
        x, duration);
}

Tween TweenAnchoredY(RectTransform& rect, float y, float duration) {
    Ref<RectTransform> target = &rect;
    return Tweens::To(
        target, [target] { return target ? target->anchoredPosition.y : 0.0f; },
        [target](float v) {
            if (target) target->anchoredPosition.y = v;
        },
        y, duration);
}

void SetGroup(CanvasGroup& group, float alpha, bool takesInput) {
    group.alpha = alpha;
    group.interactable = group.blocksRaycasts = takesInput;
}

namespace {

// Coverage-sampled shapes in unit coordinates (y down), straight alpha: rows [rowBegin, rowEnd) of a square.
void PaintRows(Texture& texture, int rowBegin, int rowEnd, const std::function<Color(glm::vec2)>& shade) {
    const int size = texture.width;
    constexpr int samples = 4;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Each pixel takes 16 samples on a 4 by 4 grid, at offsets 0.125, 0.375, 0.625
                    // and 0.875 of its width and height. Dividing by size turns them into unit
                    // coordinates, so a shade function doesn't depend on the resolution.
                    const glm::vec2 p((x + (sx + 0.5f) / samples) / size, (y + (sy + 0.5f) / samples) / size);
                    const Color c = shade(p);
                    // Colours are weighted by alpha before summing; otherwise the black of clear
                    // samples would darken the edges.
                    sum += glm::vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            sum /= static_cast<float>(samples * samples);
            const float a = sum.w;
            // Undoes the weighting. With 8 of 16 samples opaque gold and 8 clear, alpha is 0.5 and
            // the colour is still full gold. A fully clear pixel has nothing to divide by and
            // becomes black with alpha 0.
            const glm::vec3 rgb = a > 0.0f ? glm::vec3(sum) / a : glm::vec3(0.0f);
            uint8_t* px = &texture.rgba[(static_cast<size_t>(y) * size + x) * 4];
            const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            px[0] = byte(rgb.r);
            px[1] = byte(rgb.g);
            px[2] = byte(rgb.b);
            px[3] = byte(a);
        }
}

std::shared_ptr<Texture> Blank(int size, const std::string& name) {
    auto texture = std::make_shared<Texture>(size, size);
    texture->name = name;
    texture->readable = false;  // only ever drawn
    return texture;
}

SpritePtr Paint(int size, const std::string& name, const std::function<Color(glm::vec2)>& shade) {
    auto texture = Blank(size, name);
    // A headless run paints nothing.
    if (texture->hasPixels()) PaintRows(*texture, 0, size, shade);
    return Sprite::FromTexture(texture, name);
}

// Even-odd test: a ray from p towards larger x flips the answer at each edge it crosses. The two y
// comparisons come first for a reason: they reject horizontal edges, which would divide by zero,
// and count a corner shared by two edges consistently. The index j starts at the last point so
// that the closing edge is tested too.
bool InsidePolygon(const std::vector<glm::vec2>& points, glm::vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first angle is
// -90 degrees, which points up because y runs down. The centre sits at 0.53 because a star reaches
// further up than down: with an outer radius of 0.48 the top is at 0.05 and the lowest tips are
// near 0.92.
std::vector<glm::vec2> StarPoints(float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(0.5f + r * std::cos(angle), 0.53f + r * std::sin(angle));
    }
    return points;
}

}  // namespace

// The first call paints both pictures, whichever is asked for. The body polygon lies inside the
// outline polygon, so it must be tested first; in the other order the outline colour would cover
// the whole star.
SpritePtr PromptArt::Star(bool filled) {
    static const SpritePtr full = Paint(128, "TavikStarFull", [](glm::vec2 p) {
        static const auto outline = StarPoints(0.48f, 0.21f);
        static const auto body = StarPoints(0.40f, 0.17f);
        if (InsidePolygon(body, p)) {
            // A lighter upper half gives the star a little relief.
            return p.y < 0.48f ? Color(1.0f, 0.85f, 0.25f, 1.0f) : PromptPalette::Gold;
        }
        if (InsidePolygon(outline, p)) return Color(0.93f, 0.55f, 0.05f, 1.0f);
        return Color::Clear();
    });
    static const SpritePtr empty = Paint(128, "TavikStarEmpty", [](glm::vec2 p) {
        static const auto outline = StarPoints(0.48f, 0.21f);
        static const auto body = StarPoints(0.40f, 0.17f);
        if (InsidePolygon(body, p)) return Color(0.90f, 0.88f, 0.95f, 1.0f);
        if (InsidePolygon(outline, p)) return PromptPalette::AccentDim;
        return Color::Clear();
    });
    return filled ? full : empty;
}

namespace {

// The cosine peaks twelve times around the circle, and cutting it at 0.25 leaves clear gaps
// between the rays. The fade is clamped, so the middle stays opaque up to a radius of about 0.22;
// at 0.25 it is 0.9, at 0.4 it is 0.36, and at the rim 0.
Color ShineShade(glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    const float r = glm::length(d);
    if (r > 0.5f) return Color::Clear();
    const float angle = std::atan2(d.y, d.x);
    // Twelve rays, fading out towards the rim.
    const float ray = std::cos(angle * 12.0f);
    if (ray < 0.25f) return Color::Clear();
    const float fade = std::clamp((1.0f - r / 0.5f) * 1.8f, 0.0f, 1.0f);
    return Color(1.0f, 0.74f, 0.16f, fade);
}

// The shine's picture and how many of its rows are painted so far.
struct ShinePicture {
    static constexpr int Size = 256;
    SpritePtr sprite;
    int rowsPainted = 0;

    ShinePicture() {
        auto texture = Blank(Size, "TavikShine");
        if (!texture->hasPixels()) rowsPainted = Size;  // a headless run paints nothing
        sprite = Sprite::FromTexture(texture, "TavikShine");
    }
    // Rows are painted from the top down and rowsPainted only grows, so no row is painted twice. A
    // headless run starts with the count at Size and returns here before touching the pixels.
    void PaintUpTo(int rows) {
        rows = std::min(rows, Size);
        if (rows <= rowsPainted) return;
        PaintRows(*sprite->texture, rowsPainted, rows, ShineShade);
        rowsPainted = rows;
    }
    static ShinePicture& Get() {
        static ShinePicture shine;
        return shine;
    }
};

}  // namespace

void PromptArt::PaintShineBand() {
    ShinePicture& shine = ShinePicture::Get();
    // Rounds up so that ShineBands calls cover the whole picture: (256 + 4 - 1) / 4 is 64, giving
    // 64, 128, 192 and 256 rows. Later calls are cut back to Size and do nothing.
    constexpr int band = (ShinePicture::Size + ShineBands - 1) / ShineBands;
    shine.PaintUpTo(shine.rowsPainted + band);
}

// Callers get a complete picture even if no band was painted before; after two bands, this paints
// the remaining 128 rows in one go.
SpritePtr PromptArt::Shine() {
    ShinePicture& shine = ShinePicture::Get();
    shine.PaintUpTo(ShinePicture::Size);
    return shine.sprite;
}

SpritePtr PromptArt::CloseCross() {
    static const SpritePtr cross = Paint(96, "TavikClose", [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        if (glm::length(d) > 0.48f) return Color::Clear();
        // Distance to either diagonal: a bar along each.
        const float a = std::abs(d.x - d.y) / std::numbers::sqrt2_v<float>;
        // The smaller distance picks the nearer bar. At (0.6, 0.6) the offset is (0.1, 0.1), the
        // distance to one diagonal is 0, and the point is white; at (0.7, 0.5) both distances are
        // about 0.14, so it shows the disc.
        const float b = std::abs(d.x + d.y) / std::numbers::sqrt2_v<float>;
        const bool bar = std::min(a, b) < 0.055f && std::max(std::abs(d.x), std::abs(d.y)) < 0.22f;
        return bar ? PromptPalette::White : PromptPalette::Muted;
    });
    return cross;
}

}  // namespace TavikSdk::Internal::Ui
