/*
 * Finds a font file that covers Latin and Chinese, wraps and measures text with SDL_ttf, and
 * renders it into cached textures. One shared FontState holds everything: EnsureLoaded searches
 * once and maps the file, and FontFor hands out faces from a small pool. RenderTextToTexture looks
 * in the cache, lays the text out, rasterizes it, adds the outline coverage if asked, and leaves a
 * callback on the texture that can make the pixels again. A face returned by FontFor may be
 * resized or closed by a later call for another size, so it must be asked for again instead of
 * being kept.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, while Clang answers through __has_feature; both
// routes set the same flag.
#define RR_UI_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RR_UI_LEAK_CHECKED 1
#endif
#endif

#ifdef RR_UI_LEAK_CHECKED
// fontconfig loses a block while parsing its XML configuration in FcInit; nothing we can free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its unmangled name, hence the C linkage, and reads
    // one suppression per line.
    return "leak:libfontconfig.so\n";
}
#endif

namespace Engine {

namespace {

constexpr const char* FontPattern = "sans-serif:lang=zh-cn";
// Counts pairs of pixel size and weight, so the same size in regular and bold takes two places.
constexpr size_t MaxOpenFonts = 4;
constexpr size_t MaxCachedTextures = 384;
constexpr int MaxPixelSize = 512;

// index picks the face within a font file that holds several.
struct Candidate {
    std::string path;
    int index = 0;
};

// lastUse is a tick of FontState::clock, not a time; a smaller number means used longer ago.
struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t lastUse = 0;
};

struct CachedTexture {
    TexturePtr texture;
    uint64_t lastUse = 0;
};

// A font file mapped read-only: only the tables and glyphs the text actually uses become resident, where a
// copy of a CJK font would keep megabytes in memory for a handful of glyphs.
class MappedFile {
public:
    MappedFile() = default;
    // The destructor unmaps the memory, so a copy would lead to the same range being unmapped
    // twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { clear(); }

    bool Open(const std::string& path) {
        clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            // The mapping outlives the descriptor, which is closed right after. The size check
            // above matters because mmap refuses a length of zero.
            void* mapped = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED)
                data_ = static_cast<const char*>(mapped), size_ = static_cast<size_t>(st.st_size);
        }
        ::close(fd);
        return data_ != nullptr;
    }
    void clear() {
        if (data_) ::munmap(const_cast<char*>(data_), size_);
        data_ = nullptr;
        size_ = 0;
    }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};

struct FontState {
    // Stays true after a failed search as well, so a machine without a suitable font pays for the
    // search once; SetPath resets it.
    bool searched = false;
    // Set only when this code started SDL_ttf itself, so CloseAll does not shut down a library
    // someone else had started.
    bool ttfStarted = false;
    std::string overridePath;
    int overrideIndex = 0;
    std::string path;
    int faceIndex = 0;
    MappedFile data;  // the font file; every opened size reads from it
    // Keyed by pixel size and bold.
    std::map<std::pair<int, bool>, OpenFont> fonts;
    std::unordered_map<std::string, CachedTexture> textures;
    std::set<char32_t> warnedMissing;
    // Goes up by one at each use of a face or texture, which gives both caches a strict order of
    // age.
    uint64_t clock = 0;

    ~FontState() { CloseAll(); }
    // The order matters: open faces read from the mapped file, so they are closed before it is
    // unmapped, and SDL_ttf is shut down after its fonts are gone. Textures already handed out
    // live on through their holders' references.
    void CloseAll() {
        for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
        fonts.clear();
        textures.clear();
        data.clear();
        path.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
    }
};

FontState& S() {
    static FontState state;
    return state;
}

bool CoversLatinAndCjk(FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    // The character set belongs to the pattern and must not be freed here.
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
    for (FcChar32 cp : {FcChar32('A'), FcChar32('z'), FcChar32(0x4E2D), FcChar32(0x94BB)})  // A z 中 钻
        if (!FcCharSetHasChar(charset, cp)) return false;
    return true;
}

std::optional<Candidate> CandidateOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern too; Candidate copies it, so the path survives the pattern
    // being destroyed.
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    // A pattern without an index leaves the 0 set above, the first face.
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return Candidate{reinterpret_cast<const char*>(file), index};
}

// The fontconfig match for FontPattern first, then (listing every installed font costs, so only when asked
// for) every installed font with the coverage we need.
std::vector<Candidate> FindCandidates(bool listAll) {
    std::vector<Candidate> out;
    if (!FcInit()) return out;
    if (!listAll) {
        if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontPattern))) {
            // fontconfig expects both substitutions to be applied to a pattern before FcFontMatch
            // is asked about it.
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                // FcFontMatch returns the nearest font it has, even one without the wanted
                // characters, so the coverage is checked separately.
                if (CoversLatinAndCjk(match))
                    if (auto c = CandidateOf(match)) out.push_back(*c);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        return out;
    }
    FcPattern* any = FcPatternCreate();
    // Listed patterns carry just the properties named here, so whatever the loop below reads has
    // to be in this list. The null ends the variable arguments.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_CHARSET, FC_WEIGHT, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, any, objects)) {
        std::vector<std::pair<int, Candidate>> listed;
        for (int i = 0; i < set->nfont; ++i) {
            if (!CoversLatinAndCjk(set->fonts[i])) continue;
            auto c = CandidateOf(set->fonts[i]);
            if (!c) continue;
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
            // The score is the distance from regular. On fontconfig's scale regular is 80, so
            // medium (100) scores 20, light (50) scores 30 and bold (200) scores 120. A font that
            // states no weight counts as regular.
            listed.emplace_back(std::abs(weight - FC_WEIGHT_REGULAR), *c);
        }
        // Regular weights first; paths break ties so the choice is the same on every run.
        std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.path < b.second.path;
        });
        for (auto& [weight, c] : listed) out.push_back(std::move(c));
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
    return out;
}

// The stream reads straight from the mapping without copying it, so s.data must stay mapped while
// the font is open. The 1 passes ownership of the stream to SDL_ttf, which frees it even when
// opening fails.
TTF_Font* OpenFromData(FontState& s, int size) {
    SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, s.faceIndex) : nullptr;
}

bool EnsureLoaded() {
    FontState& s = S();
    // After the first search the answer is simply whether a file is still mapped, which is why a
    // candidate that fails below has its mapping cleared.
    if (s.searched) return !s.data.empty();
    s.searched = true;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error("UI font: TTF_Init failed: {}; text will not be drawn", TTF_GetError());
            return false;
        }
        s.ttfStarted = true;
    }
    // The override alone, or fontconfig's match and, should none of that open, every font that would do.
    for (const bool listAll : {false, true}) {
        std::vector<Candidate> candidates;
        if (!s.overridePath.empty()) {
            // The first pass has already tried the override, and a second pass would try the same
            // file again.
            if (listAll) break;
            candidates.push_back({s.overridePath, s.overrideIndex});
        } else {
            candidates = FindCandidates(listAll);
        }
        for (const Candidate& c : candidates) {
            if (!s.data.Open(c.path)) continue;
            s.faceIndex = c.index;
            // The size is incidental: this checks that SDL_ttf can read the face, and FontFor
            // opens the sizes really used.
            if (TTF_Font* probe = OpenFromData(s, 16)) {
                TTF_CloseFont(probe);
                s.path = c.path;
                Log::Info("UI font: {} (face {})", s.path, s.faceIndex);
                return true;
            }
            s.data.clear();
        }
    }
    if (!s.overridePath.empty())
        Log::Error("UI font: cannot open '{}'; text will not be drawn", s.overridePath);
    else
        Log::Error(
            "UI font: no font with Latin and CJK glyphs found (searched the fontconfig match for '{}', "
            "then every installed font); text will not be drawn",
            FontPattern);
    return false;
}

TTF_Font* FontFor(int pixelSize, bool bold) {
    if (!EnsureLoaded()) return nullptr;
    FontState& s = S();
    // Clamped before the key is made, so requests for 600 and 512 pixels share one face and a
    // request for 0 becomes 1.
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) {
        it->second.lastUse = ++s.clock;
        return it->second.font;
    }
    if (s.fonts.size() >= MaxOpenFonts) {
        // Each open size is a face of its own with its glyph caches: the one used longest ago takes the new
        // size instead of another face being opened (text is rasterized once and kept, so sizes rarely
        // come back).
        auto oldest = std::min_element(s.fonts.begin(), s.fonts.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_Font* reused = oldest->second.font;
        // The entry goes before the face is changed, so the map does not point at a face of
        // another size, or at a closed one if resizing fails.
        s.fonts.erase(oldest);
        if (TTF_SetFontSize(reused, pixelSize) == 0) {
            // Set in both cases, because the reused face may have been bold before.
            TTF_SetFontStyle(reused, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            s.fonts[key] = {reused, ++s.clock};
            return reused;
        }
        // The face could not be resized, so it is given up and a fresh one is opened below in the
        // place it left.
        TTF_CloseFont(reused);
    }
    TTF_Font* font = OpenFromData(s, pixelSize);
    if (!font) {
        Log::Error("UI font: cannot open {} at {} px: {}", s.path, pixelSize, TTF_GetError());
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    s.fonts[key] = {font, ++s.clock};
    return font;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters beside which a line may break without a space: Han, kana and Hangul along with CJK
// punctuation and full-width forms.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation and small kana stay on the line of the character before them.
bool NoBreakBefore(char32_t c) {
    static const std::u32string chars =
        U",.!?;:)]}%\u2019\u201D\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B"
        U"\uFF1A\uFF09\uFF3D\uFF5D\u300D\u300F\u3011\u300B\u3009\u2026\u2025"
        U"\u30FC\u3005\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7";
    return chars.find(c) != std::u32string::npos;
}

// Opening brackets and quotes stay with the character after them.
bool NoBreakAfter(char32_t c) {
    static const std::u32string chars = U"([{\u2018\u201C\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u300A\u3008";
    return chars.find(c) != std::u32string::npos;
}

int UntrimmedWidth(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    // Empty text and a failed measurement both count as no width.
    if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Trailing spaces take no room at the end of a wrapped line.
int Width(TTF_Font* font, const std::u32string& cps, size_t begin, size_t end) {
    while (end > begin && IsSpace(cps[end - 1])) --end;
    // A range of nothing but spaces ends up here and takes no room.
    if (end <= begin) return 0;
    return UntrimmedWidth(font, Utf8::Encode(std::u32string_view(cps).substr(begin, end - begin)));
}

// Wrapped lines lose their trailing spaces; an unwrapped line keeps them (a caret after a typed space).
void AddLine(TextLayout& layout, TTF_Font* font, const std::u32string& cps, size_t begin, size_t end,
             bool trim) {
    if (trim)
        while (end > begin && IsSpace(cps[end - 1])) --end;
    TextLine line;
    line.text = Utf8::Encode(std::u32string_view(cps).substr(begin, end - begin));
    line.width = UntrimmedWidth(font, line.text);
    layout.lines.push_back(std::move(line));
}

// Fills lines greedily: it remembers the last break that fits and cuts there once a later one is
// too wide. With characters 10 wide and a limit of 30, "ab cd" can break before "c". "ab" measures
// 20 and fits, the whole text measures 50 and does not, so the lines are "ab" and "cd".
void WrapParagraph(TextLayout& layout, TTF_Font* font, const std::u32string& cps, int wrapWidth) {
    const size_t n = cps.size();
    // An empty paragraph still adds a line, so blank lines in the text keep their height.
    if (wrapWidth <= 0 || n == 0) {
        AddLine(layout, font, cps, 0, n, false);
        return;
    }
    auto breakBefore = [&](size_t i) {
        // The end of the text counts as a place to break and its start does not, so the last word
        // is tried like the others.
        if (i == 0 || i >= n) return i >= n;
        const char32_t prev = cps[i - 1], cur = cps[i];
        if (IsSpace(cur)) return false;
        if (IsSpace(prev)) return true;
        return (IsCjk(prev) || IsCjk(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev);
    };
    size_t start = 0;
    while (start < n) {
        size_t fits = start;
        for (size_t end = start + 1; end <= n; ++end) {
            if (!breakBefore(end)) continue;
            // Widths are measured over the whole candidate line rather than added up per
            // character, so kerning is taken into account where the font applies it.
            if (Width(font, cps, start, end) > wrapWidth) break;
            fits = end;
        }
        if (fits == start) {
            // Nothing breakable fits: split the word at the last character that does, keeping at least one.
            fits = start + 1;
            while (fits < n && Width(font, cps, start, fits + 1) <= wrapWidth) ++fits;
        }
        AddLine(layout, font, cps, start, fits, true);
        // fits is at least start + 1 by now, so the loop moves forward even when the limit is
        // narrower than one character. Spaces at the break are skipped below, so the next line
        // does not begin with them.
        start = fits;
        while (start < n && IsSpace(cps[start])) ++start;
    }
}

void WarnMissingGlyphs(TTF_Font* font, const std::u32string& cps, std::string_view text) {
    FontState& s = S();
    for (char32_t c : cps) {
        // Control characters and spaces are not expected to have a glyph.
        if (c < 0x20 || IsSpace(c) || TTF_GlyphIsProvided32(font, c)) continue;
        // insert reports whether the character is new, so a missing glyph is logged once until
        // SetPath clears the set.
        if (s.warnedMissing.insert(c).second)
            Log::Warning("UI font {} has no glyph for U+{:04X} (in \"{}\")", s.path, static_cast<uint32_t>(c),
                         text);
    }
}

// Whatever changes the pixels has to be part of the key, or two different labels would share a
// texture. The text comes last because it may itself contain the separator.
std::string CacheKey(const TextRenderRequest& r, int maxLines) {
    const auto byte = [](float v) {
        // Colours are compared as bytes: 0.5 and 0.501 both round to 128 and share one cached
        // texture.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return fmt::format("{}|{}|{}|{}|{}|{},{},{},{}|{},{}|{}", r.pixelSize, r.bold ? 1 : 0, r.wrapWidth,
                       static_cast<int>(r.alignment), maxLines, byte(r.color.r), byte(r.color.g),
                       byte(r.color.b), byte(r.color.a), r.outlinePixels,
                       r.outlinePixels > 0.0f ? byte(r.outlineAlpha) : 0, r.text);
}

// The share of a line's spare width that goes to its left. The vertical half of the anchor has no
// effect on the texture.
float HorizontalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        // What remains are the right-hand anchors.
        default:
            return 1.0f;
    }
}

// White glyph coverage of one line, as ARGB8888 whatever SDL_ttf handed back.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& text) {
    // Blank lines have nothing to render. The caller keeps the null in its list, so that a
    // surface's position is still its line number.
    if (text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

TexturePtr Rasterize(const TextRenderRequest& request, const TextLayout& layout, TTF_Font* font) {
    std::vector<SDL_Surface*> surfaces;
    int width = layout.size.x;
    // A run that wants no pixels takes the size from the layout, which measures each line as the font
    // renders it, and leaves the glyphs unrendered.
    if (TexturePixels::Needed()) {
        for (const TextLine& line : layout.lines) {
            surfaces.push_back(RenderLine(font, line.text));
            // A rendered line may come out wider than it was measured, and the texture grows to
            // hold it.
            if (surfaces.back()) width = std::max(width, surfaces.back()->w);
        }
    }
    const int height = layout.size.y;
    TexturePtr texture;
    // Text that takes no room, such as a single line break, gives a null texture.
    if (width > 0 && height > 0) {
        texture = std::make_shared<Texture>(width, height);
        texture->name = request.text;
        const float cr = std::clamp(request.color.r, 0.0f, 1.0f),
                    cg = std::clamp(request.color.g, 0.0f, 1.0f),
                    cb = std::clamp(request.color.b, 0.0f, 1.0f),
                    ca = std::clamp(request.color.a, 0.0f, 1.0f);
        // Transparent pixels carry the text colour too, so filtering at glyph edges stays clean.
        for (size_t i = 0; i < texture->rgba.size(); i += 4) {
            texture->rgba[i] = static_cast<uint8_t>(std::lround(cr * 255));
            texture->rgba[i + 1] = static_cast<uint8_t>(std::lround(cg * 255));
            texture->rgba[i + 2] = static_cast<uint8_t>(std::lround(cb * 255));
        }
        const float align = HorizontalFraction(request.alignment);
        // Without pixels to fill, the texture is returned with just its dimensions.
        for (size_t li = 0; texture->hasPixels() && li < surfaces.size(); ++li) {
            SDL_Surface* surface = surfaces[li];
            if (!surface) continue;
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            // In a texture 100 wide, a line of 60 starts at 0 for left, 20 for centre and 40 for
            // right.
            const int x0 = static_cast<int>(std::floor(static_cast<float>(width - surface->w) * align));
            const int y0 = static_cast<int>(li) * layout.lineHeight;
            // Rows and columns that would fall outside the texture are cut off.
            for (int y = 0; y < surface->h && y0 + y < height; ++y) {
                // pitch is the length of a row in bytes and may include padding, so rows are
                // stepped by it and not by the width.
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
                for (int x = 0; x < surface->w && x0 + x < width; ++x) {
                    // In ARGB8888 the top byte of the pixel value is alpha, which here is the
                    // glyph's coverage.
                    const float coverage = static_cast<float>(row[x] >> 24) / 255.0f;
                    if (coverage <= 0) continue;
                    uint8_t& a = texture->rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(width) +
                                                static_cast<size_t>(x0 + x)) *
                                                   4 +
                                               3];
                    // Lines may overlap by a pixel when the line skip is tight: composite, don't overwrite.
                    const float existing = static_cast<float>(a) / 255.0f;
                    // Coverage adds up without passing full: 0.5 over an existing 0.5 at full text
                    // alpha gives 0.5 + 0.5 * 0.5 = 0.75.
                    const float combined = existing + coverage * ca * (1.0f - existing);
                    a = static_cast<uint8_t>(std::lround(std::clamp(combined, 0.0f, 1.0f) * 255.0f));
                }
            }
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        }
    }
    for (SDL_Surface* surface : surfaces)
        if (surface) SDL_FreeSurface(surface);
    return texture;
}

// The coverage texture of an outlined label from its plain one (coverage in alpha). Each of the eight
// stamps is read the way the GPU filters a copy shifted by a fraction of a pixel: bilinearly, with the
// same weights for every texel.
TexturePtr OutlineCoverage(const Texture& plain, float outlinePixels, float outlineAlpha) {
    // The result is larger than the plain texture by this much on each side.
    const int pad = TextOutlinePadding(outlinePixels);
    const int w = plain.width, h = plain.height, pw = w + 2 * pad, ph = h + 2 * pad;
    auto out = std::make_shared<Texture>(pw, ph);
    out->name = plain.name;
    // A texture of the right size is still returned, so layout does not depend on whether pixels
    // were made.
    if (!out->hasPixels() || !plain.hasPixels()) return out;
    // The plain coverage inside a clear border one texel wider than the padding, so that no read is out of
    // range.
    const int bw = pw + 2, bh = ph + 2;
    // Because of the border, output texel (x, y) sits at (x + 1, y + 1) in this buffer; the reads
    // below add that 1.
    std::vector<float> fill(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fill[static_cast<size_t>(y + pad + 1) * bw + static_cast<size_t>(x + pad + 1)] =
                static_cast<float>(
                    plain.rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4 + 3]) /
                255.0f;
    // Holds the part still uncovered, multiplied down by each stamp. Two stamps that fully cover a
    // texel at an alpha of 0.5 leave 0.25, which makes the outline 0.75 there.
    std::vector<float> clear(static_cast<size_t>(pw) * static_cast<size_t>(ph), 1.0f);  // 1 - outline
    const float alpha = std::clamp(outlineAlpha, 0.0f, 1.0f);
    for (int i = 0; i < 8; ++i) {
        // The constant is a quarter of pi, so the eight copies lie 45 degrees apart on a circle.
        const float angle = static_cast<float>(i) * 0.785398f;
        // The texel a copy moved by d shows at x is read at x - d.
        const float sx = -outlinePixels * std::cos(angle), sy = -outlinePixels * std::sin(angle);
        // floor and not truncation, because the shift is often negative and the fraction must lie
        // between 0 and 1. An outline of 1.5 at angle 0 gives a shift of -1.5, so ix is -2 and fx
        // is 0.5, halfway between two texels.
        const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
        const float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
        const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
        for (int y = 0; y < ph; ++y) {
            // The upper limit stops one row short of the end because r1 reads the row after this
            // one; the column limit below does the same for bx + 1.
            const int by = std::clamp(y + 1 + iy, 0, bh - 2);
            const float* r0 = &fill[static_cast<size_t>(by) * bw];
            const float* r1 = r0 + bw;
            float* dst = &clear[static_cast<size_t>(y) * pw];
            for (int x = 0; x < pw; ++x) {
                const int bx = std::clamp(x + 1 + ix, 0, bw - 2);
                const float c = w00 * r0[bx] + w10 * r0[bx + 1] + w01 * r1[bx] + w11 * r1[bx + 1];
                dst[x] *= 1.0f - c * alpha;
            }
        }
    }
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const size_t i = static_cast<size_t>(y) * pw + static_cast<size_t>(x);
            const float glyph = fill[static_cast<size_t>(y + 1) * bw + static_cast<size_t>(x + 1)];
            const auto r = static_cast<uint8_t>(std::lround(glyph * 255.0f));
            const auto g =
                static_cast<uint8_t>(std::lround(std::clamp(1.0f - clear[i], 0.0f, 1.0f) * 255.0f));
            uint8_t* px = &out->rgba[i * 4];
            // Red carries the glyph and green the outline, each already multiplied by its alpha.
            // The text's own red, green and blue are not kept in this texture.
            px[0] = r;
            px[1] = g;
            px[2] = 0;
            // The larger of the two, so a texel is transparent just where neither the glyph nor
            // the outline reaches.
            px[3] = std::max(r, g);
        }
    return out;
}

// Called after an insertion, whose entry has the newest tick and so stays. At 385 entries the 192
// oldest go and 193 remain.
void PruneTextureCache(FontState& s) {
    if (s.textures.size() <= MaxCachedTextures) return;
    // Drop the older half; labels still on screen hold their own reference and are asked for again.
    std::vector<std::pair<uint64_t, std::string>> byAge;
    // The keys are copied out because erasing from the map while iterating over it would upset the
    // loop.
    byAge.reserve(s.textures.size());
    for (auto& [key, entry] : s.textures) byAge.emplace_back(entry.lastUse, key);
    std::sort(byAge.begin(), byAge.end());
    for (size_t i = 0; i < byAge.size() / 2; ++i) s.textures.erase(byAge[i].second);
}

}  // namespace

// The radius is rounded up, plus one texel for the spread of the filtered copies: 1.5 gives 3. No
// outline means no padding.
int TextOutlinePadding(float outlinePixels) {
    return outlinePixels > 0.0f ? static_cast<int>(std::ceil(outlinePixels)) + 1 : 0;
}

// Each line but the last advances by the line skip, and the last needs the full height of the
// font. Three lines with a skip of 20 and a height of 24 make 2 * 20 + 24 = 64.
int LayoutHeight(int lineCount, int lineHeight, int fontHeight) {
    return lineCount <= 0 ? 0 : (lineCount - 1) * lineHeight + fontHeight;
}

TextLayout LayoutText(const TextRenderRequest& request) {
    TextLayout layout;
    TTF_Font* font = FontFor(request.pixelSize, request.bold);
    if (!font || request.text.empty()) return layout;
    layout.lineHeight = TTF_FontLineSkip(font);
    layout.fontHeight = TTF_FontHeight(font);
    const std::u32string cps = Utf8::Decode(request.text);
    WarnMissingGlyphs(font, cps, request.text);
    size_t begin = 0;
    // Runs one step past the end so the last paragraph is added without a closing line break. "a"
    // followed by a line break therefore gives two lines, the second one empty.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        size_t end = i;
        // Text with Windows line endings would otherwise keep a carriage return at the end of each
        // paragraph.
        if (end > begin && cps[end - 1] == '\r') --end;
        WrapParagraph(layout, font, cps.substr(begin, end - begin), request.wrapWidth);
        begin = i + 1;
    }
    for (const TextLine& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);
    layout.size.y = LayoutHeight(static_cast<int>(layout.lines.size()), layout.lineHeight, layout.fontHeight);
    return layout;
}

glm::ivec2 MeasureText(const TextRenderRequest& request) {
    return LayoutText(request).size;
}

TexturePtr RenderTextToTexture(const TextRenderRequest& request) {
    return RenderTextToTexture(request, 0);
}

// A maxLines of 0 or less means no limit. The result is null for empty text, without a font, or
// when the text takes no room.
TexturePtr RenderTextToTexture(const TextRenderRequest& request, int maxLines) {
    if (request.text.empty()) return nullptr;
    FontState& s = S();
    const std::string key = CacheKey(request, maxLines);
    if (auto it = s.textures.find(key); it != s.textures.end()) {
        it->second.lastUse = ++s.clock;
        return it->second.texture;
    }
    TTF_Font* font = FontFor(request.pixelSize, request.bold);
    if (!font) return nullptr;
    // This asks FontFor for the same size and weight, which finds the face fetched above, so font
    // is still valid afterwards.
    TextLayout layout = LayoutText(request);
    if (maxLines > 0 && static_cast<int>(layout.lines.size()) > maxLines) {
        layout.lines.resize(static_cast<size_t>(maxLines));
        // Measured again because the widest line may be among those cut.
        layout.size.x = 0;
        for (const TextLine& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);
        layout.size.y = LayoutHeight(maxLines, layout.lineHeight, layout.fontHeight);
    }
    TexturePtr texture = Rasterize(request, layout, font);
    if (texture && request.outlinePixels > 0.0f)
        texture = OutlineCoverage(*texture, request.outlinePixels, request.outlineAlpha);
    if (texture) {
        // Text is only drawn: the GPU keeps the pixels, and the font makes them again whenever they are
        // wanted once more (a reader, or the GPU letting an idle copy go).
        texture->readable = false;
        // The request and the finished layout are captured by value, so the lines are neither
        // wrapped again nor tied to the caller's data. The face is looked up anew because the pool
        // may have recycled the earlier one.
        texture->pixelSource = [request, layout](Texture& t) {
            TTF_Font* again = FontFor(request.pixelSize, request.bold);
            TexturePtr fresh = again ? Rasterize(request, layout, again) : nullptr;
            if (fresh && request.outlinePixels > 0.0f)
                fresh = OutlineCoverage(*fresh, request.outlinePixels, request.outlineAlpha);
            // A different font set in the meantime can render to another size. The callback then
            // reports failure and leaves the texture's pixels as they are.
            if (!fresh || fresh->width != t.width || fresh->height != t.height) return false;
            t.rgba = std::move(fresh->rgba);
            return true;
        };
    }
    // A null result is stored too, so text that takes no room is not laid out again at each
    // request.
    s.textures[key] = {texture, ++s.clock};
    PruneTextureCache(s);
    return texture;
}

bool Font::Available() {
    return EnsureLoaded();
}

// Starts the search if it has not run yet; the path is empty when no font could be opened.
const std::string& Font::Path() {
    EnsureLoaded();
    return S().path;
}

bool Font::HasGlyph(char32_t codePoint) {
    // Goes through the same pool as drawing, so a first call may recycle the face used longest
    // ago.
    TTF_Font* font = FontFor(32, false);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

// Characters come back in text order and repeat if the text repeats them. With no font loaded,
// each character that is not a space or a control character counts as missing.
std::vector<char32_t> Font::MissingGlyphs(std::string_view text) {
    std::vector<char32_t> missing;
    for (char32_t c : Utf8::Decode(text))
        if (c >= 0x20 && !IsSpace(c) && !HasGlyph(c)) missing.push_back(c);
    return missing;
}

// Closes everything tied to the old font and leaves the new one to be opened at the next use. An
// empty path goes back to the fontconfig search.
void Font::SetPath(const std::string& path, int faceIndex) {
    FontState& s = S();
    s.CloseAll();
    s.overridePath = path;
    s.overrideIndex = faceIndex;
    s.searched = false;
    s.warnedMissing.clear();
}

// x is the distance from one line to the next and y the height of a single line, the two values
// LayoutHeight works from; both are 0 without a font.
glm::ivec2 Font::LineMetrics(int pixelSize, bool bold) {
    TTF_Font* font = FontFor(pixelSize, bold);
    return font ? glm::ivec2(TTF_FontLineSkip(font), TTF_FontHeight(font)) : glm::ivec2(0);
}

// Open faces are kept, and labels that hold a texture keep it; later requests render afresh.
void Font::ClearCache() {
    S().textures.clear();
}

size_t Font::CachedTextureCount() {
    return S().textures.size();
}

}  // namespace Engine
