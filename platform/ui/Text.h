#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label. Glyphs are rasterised white at the canvas's pixel scale and tinted by the vertex colour,
// so colour and alpha changes never rasterise again; the texture is rebuilt only when the text, size or
// box changes. Labels do not take presses unless raycastTarget is set.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;   // UTF-8
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow =
        VerticalWrapMode::Truncate;  // drops lines that do not fit (keeps one)
    bool bold = false;
    // An outline round every glyph (canvas units; none while 0 or clear) and a drop shadow (offset in canvas
    // units, down-right positive), so a label reads on any background. Both fade with the text's alpha.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f};
    // Shows the player's data (names, numbers) rather than wording, so it needs no string-table entry.
    bool fromData = false;
    // Shrinks or grows the size within [min, max] to the largest that fits the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // ASCII and Latin-1 letters upper-cased; CJK and everything else left alone.
    static std::string ToUpperInvariant(std::string_view utf8);

    void PopulateMesh(UiMesh& mesh, const UiRect& rect, const UiMeshContext& context) override;
    glm::vec2 PreferredSize() override;  // one line per paragraph, canvas units

    // The box a caret before code point `index` occupies, in local units; assumes one line of text.
    UiRect CaretRect(size_t index, float caretWidth);
    // The pixel size the last draw used (after best fit).
    int renderedPixelSize() const { return cache_.pixelSize; }
    const TexturePtr& renderedTexture() const { return cache_.texture; }

private:
    struct RenderKey {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int maxLines = 0;
        float outlinePixels = 0.0f;
        float outlineAlpha = 0.0f;
        bool bold = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const RenderKey&) const = default;
    };
    struct BestFitKey {
        std::string text;
        glm::ivec2 box{0};
        int minSize = 0, maxSize = 0;
        bool bold = false, wrap = false;
        bool operator==(const BestFitKey&) const = default;
    };
    int BestFitPixelSize(glm::ivec2 boxPixels, float canvasScale);
    glm::vec2 LineOrigin(const UiRect& rect, glm::vec2 blockSize) const;  // upper-left of the text block

    struct {
        RenderKey key;
        int pixelSize = 0;
        TexturePtr texture;
    } cache_;
    BestFitKey bestFitKey_;
    int bestFitSize_ = 0;
};

}  // namespace Engine
