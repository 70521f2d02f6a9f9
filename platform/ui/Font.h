#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextRenderRequest {
    std::string text;  // UTF-8; '\n' starts a new line
    int pixelSize = 32;
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;  // the horizontal part aligns lines to each other
    int wrapWidth = 0;                                // pixels; 0 keeps each line whole
    bool bold = false;
    // Above 0: the texture is the text's coverage instead, with an outline this many pixels wide round it
    // (see TextOutlinePadding below) and of this opacity.
    float outlinePixels = 0.0f;
    float outlineAlpha = 1.0f;
};

// Rasterised text: tightly sized RGBA, colour baked in, straight alpha. Null when there is nothing to
// draw or no font. Results are cached, so asking again for an unchanged label costs a lookup.
TexturePtr RenderTextToTexture(const TextRenderRequest& request);
// Only the first maxLines lines of the layout (0: all), for boxes that cut text off.
TexturePtr RenderTextToTexture(const TextRenderRequest& request, int maxLines);
// Outlined text in one texture, so a label and its outline are one quad: red is the glyphs' coverage, green
// the outline's (the glyphs stamped eight times round a circle of the outline's width at the outline's
// opacity, as eight shifted copies blended over each other would cover), alpha the larger of the two. The
// layout sits inside a clear border of TextOutlinePadding texels on every side, room for the outline.
int TextOutlinePadding(float outlinePixels);
// Pixel size of what RenderTextToTexture would produce.
glm::ivec2 MeasureText(const TextRenderRequest& request);

struct TextLine {
    std::string text;
    int width = 0;  // pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    glm::ivec2 size{0};
    int lineHeight = 0;  // distance between baselines
    int fontHeight = 0;  // height of one line's glyph box
};

// The lines the request breaks into. Wrapping is greedy: lines break after spaces and between CJK
// characters (not before closing or after opening punctuation); a word wider than the box is split.
TextLayout LayoutText(const TextRenderRequest& request);
int LayoutHeight(int lineCount, int lineHeight, int fontHeight);

// The interface font: one face with Latin and CJK coverage, found through fontconfig on first use.
class Font {
public:
    static bool Available();
    static const std::string& Path();  // empty when no font was found
    static bool HasGlyph(char32_t codePoint);
    static std::vector<char32_t> MissingGlyphs(std::string_view text);
    // Uses this font file instead of searching (bundled fonts, tests); empty path searches again.
    static void SetPath(const std::string& path, int faceIndex = 0);
    // Distance between baselines and height of one line, in pixels, at that size.
    static glm::ivec2 LineMetrics(int pixelSize, bool bold = false);
    static void ClearCache();
    static size_t CachedTextureCount();
};

}  // namespace Engine
