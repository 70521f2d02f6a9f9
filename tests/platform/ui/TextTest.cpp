/*
 * Checks text from font lookup through layout to finished textures, then the label component and
 * the string helpers. Request builds the input that LayoutText, MeasureText and
 * RenderTextToTexture share, so a test can lay out, measure and draw the same text and compare the
 * results. Rendered textures are cached by content across calls, so a test that needs a second
 * rendering has to vary the request or clear the cache first. The label tests go through a UiWorld
 * instead: they set fields, run a frame or a rebuild, and look at the texture the label ended up
 * with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

// Contains no spaces, so wrapping can break it only between characters, and joining its wrapped
// lines gives back the exact string. Its commas and full stop exercise the rule that closing
// punctuation may not start a line.
const std::string LongChinese =
    "欢迎来到时装大赛，今晚的主题是夜总会钻石之夜，请选择你最闪亮的服装登上舞台。";

// Looks at every fourth byte from offset 3, the alpha of each RGBA texel, and counts even the
// faintest coverage. A texture whose pixels are not in memory counts as 0.
int CoveredPixels(const Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 0;
    return n;
}

// A wrap of 0 means no width limit; newlines in the text still start new lines.
TextRenderRequest Request(std::string text, int size = 40, int wrap = 0) {
    TextRenderRequest r;
    r.text = std::move(text);
    r.pixelSize = size;
    r.wrapWidth = wrap;
    return r;
}

TEST(UiFontTest, FindsAFontWithGlyphsForChineseAndLatin) {
    ASSERT_TRUE(Font::Available()) << "no font; see the UI font log line";
    EXPECT_FALSE(Font::Path().empty());
    for (const char* text : {"夜总会", "钻石", "加载中", "Runway Rivals", "ÉTOILE"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Font::MissingGlyphs(text).empty());
    }
    // The check itself can fail: a private-use code point has no glyph in any shipped font.
    EXPECT_EQ(Font::MissingGlyphs("钻\U000F0001"), std::vector<char32_t>{0xF0001});
}

// Without pixels a text's texture is left unrendered, of the size it has rendered: one line or wrapped,
// trailing spaces kept, cut to a line, outlined, bold.
TEST(UiFontTest, TextWithoutPixelsHasTheSizeItRendersAt) {
    ASSERT_TRUE(Font::Available());
    struct Case {
        TextRenderRequest request;
        // Handed to RenderTextToTexture as its line limit. The long Chinese text appears once with
        // 0 and once with 1, so both the full wrapped block and the block cut to one line are
        // compared.
        int maxLines = 0;
    };
    TextRenderRequest bold = Request("Runway Rivals!");
    bold.bold = true;
    bold.pixelSize = 132;
    TextRenderRequest outlined = Request("Fashion Queen", 36, 150);
    outlined.outlinePixels = 3.0f;
    for (const Case& c : {
             Case{bold},
             Case{Request("Ends in spaces   ")},
             Case{Request("A longer line that wraps into a few lines at this width", 28, 160)},
             Case{Request(LongChinese, 40, 300)},
             Case{Request(LongChinese, 40, 300), 1},
             Case{Request("two\nlines")},
             Case{outlined},
         }) {
        SCOPED_TRACE(c.request.text);
        // Both copies ask for the same text, size and wrapping, so their textures must agree in
        // size even though only one gets pixels.
        TextRenderRequest drawn = c.request, sized = c.request;
        drawn.color = Color(1.0f, 0.5f, 0.25f);  // the colour keeps the two apart in the text cache
        sized.color = Color(0.25f, 0.5f, 1.0f);
        TexturePtr rendered = RenderTextToTexture(drawn, c.maxLines);
        TexturePixels::SetNeeded(false);
        TexturePtr unrendered = RenderTextToTexture(sized, c.maxLines);
        // Switched back on before the first ASSERT: a failing ASSERT leaves the test at once and
        // would otherwise keep pixels off for the tests that run after it.
        TexturePixels::SetNeeded(true);
        ASSERT_NE(rendered, nullptr);
        ASSERT_NE(unrendered, nullptr);
        // Shows that the reference really was drawn, so the size comparison below is made against
        // a rendered texture.
        EXPECT_GT(CoveredPixels(*rendered), 0);
        EXPECT_FALSE(unrendered->hasPixels());
        EXPECT_EQ(glm::ivec2(unrendered->width, unrendered->height), glm::ivec2(rendered->width, rendered->height));
    }
}

TEST(UiFontTest, ChineseRendersDistinctNonEmptyGlyphs) {
    // Tofu boxes would all look the same; real glyphs differ from each other.
    std::vector<TexturePtr> glyphs;
    for (const char* text : {"夜", "钻", "加"}) {
        SCOPED_TRACE(text);
        TexturePtr t = RenderTextToTexture(Request(text));
        ASSERT_NE(t, nullptr);
        // A bare non-null texture could still be blank; more than 40 covered texels at size 40
        // means a glyph was drawn.
        EXPECT_GT(CoveredPixels(*t), 40);
        EXPECT_EQ(glm::ivec2(t->width, t->height), MeasureText(Request(text)));
        // Only textures of equal size are compared byte by byte, as different dimensions already
        // tell two glyphs apart.
        for (const TexturePtr& other : glyphs) {
            if (other->width == t->width && other->height == t->height) {
                EXPECT_NE(other->rgba, t->rgba);
            }
        }
        glyphs.push_back(t);
    }
    // Empty text yields no texture at all, so callers have to expect null.
    EXPECT_EQ(RenderTextToTexture(Request("")), nullptr);
}

TEST(UiFontTest, LongChineseLineWrapsBetweenCharactersWithinTheWidth) {
    // The unwrapped size is the yardstick for the wrapped layouts: its width bounds the line count
    // from below and its height must be exceeded.
    const glm::ivec2 oneLine = MeasureText(Request(LongChinese));
    ASSERT_GT(oneLine.x, 0);
    ASSERT_GT(oneLine.y, 0);
    for (int width : {150, 237, 400, 555}) {
        SCOPED_TRACE(width);
        const TextLayout layout = LayoutText(Request(LongChinese, 40, width));
        // No line may be wider than the box, so the whole text needs at least this many lines. If
        // it measured 1500 on one line, a box of 400 would need at least 1500 / 400 = 3 after
        // integer division.
        EXPECT_GE(static_cast<int>(layout.lines.size()), oneLine.x / width);
        std::string joined;
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, width) << line.text;
            EXPECT_GT(line.width, 0);
            // Closing punctuation never starts a line.
            EXPECT_NE(line.text.rfind("，", 0), 0u) << line.text;
            // With position 0, rfind can match only at the very start: 0 means the line begins
            // with the mark, and otherwise the result is npos.
            EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
            joined += line.text;
        }
        EXPECT_EQ(joined, LongChinese);  // nothing lost or doubled
        // Measuring and laying out must agree on the wrapped height, since either may be used to
        // size a box.
        EXPECT_EQ(MeasureText(Request(LongChinese, 40, width)).y, layout.size.y);
        EXPECT_GT(layout.size.y, oneLine.y);
    }
}

TEST(UiFontTest, ClosingPunctuationStaysWithTheCharacterBeforeIt) {
    // A box two characters wide: breaking before every character would start a line with the comma.
    const int twoCharacters = MeasureText(Request("钻石")).x;
    std::vector<std::string> lines;
    for (const TextLine& line : LayoutText(Request("钻石，夜", 40, twoCharacters)).lines)
        lines.push_back(line.text);
    // The first two characters fill the box, and the comma neither fits after them nor may start a
    // line. So 石 moves down with it, which leaves 钻 alone, fills the second line with 石 and the
    // comma, and sends 夜 to a third.
    EXPECT_EQ(lines, (std::vector<std::string>{"钻", "石，", "夜"}));
}

TEST(UiFontTest, LatinWrapsAtSpacesAndSplitsOnlyWordsWiderThanTheBox) {
    const int wordWidth = MeasureText(Request("Runway")).x;
    // Ten pixels more than the first word leaves no room for a second one, so each word lands on
    // its own line. The expected strings have no trailing spaces: the space at a break is dropped
    // from both lines.
    TextLayout layout = LayoutText(Request("Runway Rivals Grand Final", 40, wordWidth + 10));
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Runway", "Rivals", "Grand", "Final"}));

    // A single word wider than the box has no space to break at, so it is split between letters
    // and every piece must still fit.
    layout = LayoutText(Request("Supercalifragilistic", 40, wordWidth));
    ASSERT_GE(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, wordWidth);

    // Without a wrap width only the newlines break the text. Two in a row leave an empty line that
    // stays in the list and counts towards the height.
    layout = LayoutText(Request("第一行\n\nThird", 40));
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].text, "");
    EXPECT_EQ(layout.size.y, LayoutHeight(3, layout.lineHeight, layout.fontHeight));
}

TEST(UiFontTest, RenderedTextIsCachedByContent) {
    TextRenderRequest request = Request("加载中…");
    TexturePtr first = RenderTextToTexture(request);
    // Comparing the pointers, not the pixels, shows that the second call hands out the very same
    // texture.
    EXPECT_EQ(RenderTextToTexture(request), first);
    request.color = Color(1, 0, 0, 1);
    TexturePtr red = RenderTextToTexture(request);
    EXPECT_NE(red, first);
    // The request's colour is baked into the texel bytes, which is why it has to be part of the
    // cache key.
    EXPECT_EQ(red->rgba[0], 255);
    EXPECT_EQ(red->rgba[1], 0);
    // The wrap width belongs to the key too, so changing only that gives another texture than the
    // red one.
    request.wrapWidth = 60;
    EXPECT_NE(RenderTextToTexture(request), red);
}

// The outlined texture is read by channel: red holds the glyph coverage, green the outline and
// alpha the larger of the two. The plain rendering of the same text serves as the reference,
// shifted by the padding added on each side.
TEST(UiFontTest, OutlinedTextCarriesGlyphsAndARimOfTheOutlineWidthInOneTexture) {
    // One whole and one fractional width: 3.0 has to reach 3 texels, while 4.6 has to reach 4 and
    // needs at least 5 of padding.
    for (float width : {3.0f, 4.6f}) {
        SCOPED_TRACE(width);
        TextRenderRequest request = Request("钻石 Wo");
        const TexturePtr plain = RenderTextToTexture(request);
        ASSERT_NE(plain, nullptr);
        request.outlinePixels = width;
        const TexturePtr outlined = RenderTextToTexture(request);
        ASSERT_NE(outlined, nullptr);
        ASSERT_NE(outlined, plain);
        // Must be at least the width rounded up, or the rim of a glyph touching the edge would be
        // cut off. It is added on both sides, hence twice in each dimension.
        const int pad = TextOutlinePadding(width);
        ASSERT_GE(pad, static_cast<int>(std::ceil(width)));
        ASSERT_EQ(outlined->width, plain->width + 2 * pad);
        ASSERT_EQ(outlined->height, plain->height + 2 * pad);
        auto at = [&](int x, int y, int channel) {
            return outlined->rgba[(static_cast<size_t>(y) * outlined->width + static_cast<size_t>(x)) * 4 +
                                  static_cast<size_t>(channel)];
        };
        // Gives 0 outside the plain texture, so the loops below can probe beyond its edges without
        // reading out of bounds.
        auto glyph = [&](int x, int y) {  // the plain coverage, in the outlined texture's texels
            x -= pad;
            y -= pad;
            if (x < 0 || y < 0 || x >= plain->width || y >= plain->height) return 0;
            return static_cast<int>(plain->rgba[(static_cast<size_t>(y) * plain->width + x) * 4 + 3]);
        };
        // Rounded down, so that the outline is demanded only at distances it fully covers; the
        // search for nearby glyphs goes one texel further to allow for a soft edge.
        const int reach = static_cast<int>(std::floor(width));
        int rim = 0;
        for (int y = 0; y < outlined->height; ++y)
            for (int x = 0; x < outlined->width; ++x) {
                EXPECT_EQ(at(x, y, 0), glyph(x, y)) << "red is the glyphs, in place";
                EXPECT_EQ(at(x, y, 3), std::max(at(x, y, 0), at(x, y, 1)));
                // A solid glyph texel puts the outline on the texels the outline's width away on each axis.
                bool solidNear = false, anyNear = false;
                // Searches a square of reach + 1 on each side, from -4 to 4 for width 3.0 and from
                // -5 to 5 for 4.6. If it holds no glyph coverage at all, the outline must be
                // exactly 0 here.
                for (int dy = -reach - 1; dy <= reach + 1; ++dy)
                    for (int dx = -reach - 1; dx <= reach + 1; ++dx) anyNear |= glyph(x + dx, y + dy) > 0;
                // Probes just the four axis directions, where the distance is a whole number of
                // texels; a diagonal step of the same size would lie further away than the outline
                // reaches.
                for (glm::ivec2 d : {glm::ivec2(reach, 0), glm::ivec2(-reach, 0), glm::ivec2(0, reach),
                                     glm::ivec2(0, -reach)})
                    solidNear |= glyph(x + d.x, y + d.y) == 255;
                if (solidNear) {
                    EXPECT_GE(at(x, y, 1), 200) << x << "," << y;
                }
                if (!anyNear) {
                    EXPECT_EQ(at(x, y, 1), 0) << "no outline further than its width " << x << "," << y;
                }
                // Counts texels with a clear outline and no glyph. An outline lying only beneath
                // the letters would leave this at 0.
                rim += at(x, y, 1) > 128 && glyph(x, y) == 0;
            }
        EXPECT_GT(rim, CoveredPixels(*plain) / 4) << "a rim round the glyphs, not just under them";
    }
}

TEST(UiFontTest, DroppedTextPixelsRenderAgainTheSame) {
    // Text only draws: once its pixels are on the GPU they go, and a later reader gets them made again —
    // with the outline baked round them when the label has one.
    for (float outline : {0.0f, 3.0f}) {
        SCOPED_TRACE(outline);
        TextRenderRequest request = Request("时装 Runway", 36);
        request.outlinePixels = outline;
        TexturePtr text = RenderTextToTexture(request);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->readable);
        // A copy, because DropPixels empties the texture's own buffer. The check that it is not
        // empty keeps the later comparison from matching nothing with nothing.
        const std::vector<uint8_t> drawn = text->rgba;
        ASSERT_FALSE(drawn.empty());
        text->DropPixels();
        EXPECT_FALSE(text->hasPixels());
        ASSERT_TRUE(text->LoadPixels());
        EXPECT_EQ(text->rgba, drawn);
        // Dropping and reloading work on the texture object in place, so the cache entry stays
        // valid and callers holding the pointer see the new pixels.
        EXPECT_EQ(RenderTextToTexture(request), text) << "still the cached one";
    }
}

TEST(UiFontTest, AFaceTakenOverByAnotherSizeDrawsLikeOneOpenedAtIt) {
    // Only a few sizes keep a face open: a new size takes over the face used longest ago. What it draws
    // must not remember that face's old size or weight.
    Font::SetPath("");  // every face opened afresh
    TextRenderRequest regular = Request("时装 Runway 夜", 41);
    TextRenderRequest bold = Request("Runway 钻石", 27);
    bold.bold = true;
    const TexturePtr freshRegular = RenderTextToTexture(regular), freshBold = RenderTextToTexture(bold);
    ASSERT_NE(freshRegular, nullptr);
    ASSERT_NE(freshBold, nullptr);
    // Metrics and pixels are saved before other sizes are opened, as the values that faces used
    // for something else in between have to reproduce.
    const glm::ivec2 regularMetrics = Font::LineMetrics(41), boldMetrics = Font::LineMetrics(27, true);
    const std::vector<uint8_t> regularPixels = freshRegular->rgba, boldPixels = freshBold->rgba;
    ASSERT_FALSE(regularPixels.empty());

    // Opens twenty bold sizes, 12, 15 and so on up to 69, to push out the faces used above. 41 is
    // not among them; 27 is, but fourteen more sizes follow it.
    for (int size = 12; size < 70; size += 3) Font::LineMetrics(size, true);  // bold faces everywhere
    // Without this the next two calls would return the cached textures and no face would be used
    // again.
    Font::ClearCache();
    const TexturePtr againRegular = RenderTextToTexture(regular), againBold = RenderTextToTexture(bold);
    ASSERT_NE(againRegular, nullptr);
    ASSERT_NE(againBold, nullptr);
    EXPECT_NE(againRegular, freshRegular) << "rasterized anew";
    EXPECT_EQ(glm::ivec2(againRegular->width, againRegular->height),
              glm::ivec2(freshRegular->width, freshRegular->height));
    EXPECT_EQ(againRegular->rgba, regularPixels);
    EXPECT_EQ(againBold->rgba, boldPixels);
    EXPECT_EQ(Font::LineMetrics(41), regularMetrics);
    EXPECT_EQ(Font::LineMetrics(27, true), boldMetrics);
}

// The texture pointer tells whether the label was rasterised again: it must survive a colour
// change and be replaced after a text change. Each step runs a frame before asking for the list,
// since the list is built once per frame.
TEST(UiTextTest, LabelRasterisesOnlyWhenTextOrBoxChange) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    RectTransform& box = Box("Label", canvas.transform(), {540, 960}, {300, 200});
    auto* label = box.gameObject().AddComponent<Text>();
    label->text = "钻石";
    ui.driver.Frame();
    UiSystem::current()->DrawList();
    const TexturePtr first = label->renderedTexture();
    ASSERT_NE(first, nullptr);
    label->color = Color(0, 0, 1, 0.5f);  // tinted by vertices, not baked
    ui.driver.Frame();
    UiSystem::current()->DrawList();
    EXPECT_EQ(label->renderedTexture(), first);
    label->text = "钻石之夜";
    ui.driver.Frame();
    UiSystem::current()->DrawList();
    EXPECT_NE(label->renderedTexture(), first);
}

TEST(UiTextTest, TruncateKeepsWholeLinesAndBestFitShrinksToTheBox) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    auto* label = Box("Label", canvas.transform(), {540, 960}, {240, 100}).gameObject().AddComponent<Text>();
    label->text = LongChinese;
    label->fontSize = 40;
    UiSystem::current()->Rebuild();
    // x is the step from one line to the next and y the height of a single line, as the use in the
    // expected height shows.
    const glm::ivec2 metrics = Font::LineMetrics(40);
    ASSERT_NE(label->renderedTexture(), nullptr);
    EXPECT_LE(label->renderedTexture()->height, 100);
    // The first line takes metrics.y and each further one metrics.x. With a step of 46 and a
    // height of 40, for example, (100 - 40) / 46 = 1 further line, so two whole lines are kept and
    // the rest is cut.
    EXPECT_EQ(label->renderedTexture()->height,
              LayoutHeight(1 + (100 - metrics.y) / metrics.x, metrics.x, metrics.y));

    // At size 40 the text overflowed the box, so the fitted size must lie below that although the
    // maximum allows 60.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 8;
    label->resizeTextMaxSize = 60;
    UiSystem::current()->Rebuild();
    const int fitted = label->renderedPixelSize();
    EXPECT_LT(fitted, 40);
    // Laid out again at the box width of 240: the chosen size has to fit into 100 and the next one
    // up must not, which pins the result to the largest fitting size.
    const TextLayout all = LayoutText(Request(LongChinese, fitted, 240));
    EXPECT_LE(all.size.y, 100);
    EXPECT_GT(LayoutText(Request(LongChinese, fitted + 1, 240)).size.y, 100);  // the largest that fits
}

TEST(UiTextTest, ToUpperInvariantCoversLatin1AndLeavesCjkAlone) {
    // The cases mark where a plain offset of 0x20 would go wrong: ÿ maps to Ÿ, outside Latin-1,
    // and ÷ would turn into ×. ß and µ have no capital within Latin-1 and stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"runway rivals", "RUNWAY RIVALS"}, {"café étoile", "CAFÉ ÉTOILE"}, {"ÿ", "Ÿ"},
        {"钻石 vip", "钻石 VIP"},           {"straße", "STRAßE"},           {"÷×µ", "÷×µ"},
        {"ÀLREADY 123!", "ÀLREADY 123!"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Text::ToUpperInvariant(in), out) << in;
}

TEST(UiTextTest, Utf8HelpersCountCodePointsAndSurviveBrokenInput) {
    EXPECT_EQ(Utf8::CodePointCount("钻石A"), 3u);
    EXPECT_EQ(Utf8::Truncate("钻石夜总会", 2), "钻石");
    // An index past the end gives the length in bytes, here two characters of three bytes each.
    EXPECT_EQ(Utf8::OffsetOfCodePoint("钻石", 5), 6u);
    // The literal is split before the B because a hex escape takes in every hex digit that
    // follows, and B is one.
    const std::string broken = std::string("A\xE9\xBB") + "B\xC0\xAF";  // cut-off sequence, overlong '/'
    // Each byte that belongs to no valid sequence becomes its own U+FFFD, so the cut-off pair
    // gives two and the overlong pair two, while the letters between them survive.
    EXPECT_EQ(Utf8::Decode(broken), (std::u32string{U'A', 0xFFFD, 0xFFFD, U'B', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf8::Sanitize(broken), "A\uFFFD\uFFFDB\uFFFD\uFFFD");
}

}  // namespace
}  // namespace Engine
