/*
 * Paints round concept badges, city discs and crowns in code from signed distance functions and
 * hands them out as shared sprites. The public methods at the end look a sprite up in a static
 * cache or create it once as a deferred sprite, so no pixel is computed until the paint callback
 * runs. That callback picks a look (colours plus an ordered list of parts), turns each part into a
 * field of pixel distances, and blends disc, rim and parts onto a canvas from back to front.
 * Shapes are given in unit coordinates while outlines, rings and soft edges are in pixels, so the
 * two are joined only by multiplying with the canvas size.
 */
#include "game/content/art/ProgressArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/content/art/Painter.h"
#include "platform/core/MathUtil.h"

namespace Core::Content {

using Engine::Color;
using glm::vec2;

namespace {

constexpr float Pi = 3.14159265f;

// ---- signed distances in unit coordinates (0..1, y down); negative inside ----

using Sdf = std::function<float(vec2)>;

float CircleD(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

// `half` is the full half-extent, rounding included: the inner box is shrunk by `radius` and the
// result grown back by it. The radius must therefore not exceed the smaller half-extent; when it
// equals it, as with {0.21, 0.055} and 0.055, the box becomes a capsule. Outside, the first term
// measures to the nearest edge or corner; inside, it is zero and the second term gives the
// negative depth.
float BoxD(vec2 p, vec2 c, vec2 half, float radius = 0.0f) {
    const vec2 q = glm::abs(p - c) - (half - vec2(radius));
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A capsule: the point is projected onto the line, `h` is clamped so that the nearest point stays
// between the ends, and `r` gives the thickness and the round caps. The ends must differ, because
// the projection divides by the squared length of `ba`.
float SegmentD(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Scaling by the smaller radius makes the result too small rather than too large outside the
// shape, which DistanceField needs when it skips tiles. With radii 0.09 and 0.04, a point 0.18 to
// the right of the centre gives (2 - 1) * 0.04 = 0.04, while the real gap is 0.09.
float EllipseD(vec2 p, vec2 c, vec2 radii) {
    // Close enough to a true distance for soft edges at these sizes.
    return (glm::length((p - c) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// Finds the squared distance to the nearest edge and takes the root once at the end, while the
// sign is settled by counting edge crossings. Corners may run in either direction and the outline
// may be concave, as stars are. It needs at least one corner, since v[0] is read and n - 1 is
// unsigned, and neighbouring corners must differ or the edge length in the division is zero.
float PolygonD(vec2 p, const vec2* v, size_t n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        // `j` trails `i` by one and starts at the last corner, so the first turn handles the edge
        // that closes the polygon.
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The three tests are all true or all false exactly when this edge crosses the horizontal
        // ray from `p` on the side being counted. Using >= at one end and < at the other counts a
        // corner shared by two edges once, so the sign does not flip twice at that height.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float PolygonD(vec2 p, const std::vector<vec2>& v) {
    return PolygonD(p, v.data(), v.size());
}
// Literal corner lists stay on the stack: this runs for every pixel.
float PolygonD(vec2 p, std::initializer_list<vec2> v) {
    return PolygonD(p, v.begin(), v.size());
}

// Corners alternate between the outer and inner radius, starting straight up because y points down
// and the first angle is -90 degrees. Five points give ten corners 36 degrees apart; the first
// lies at (centre.x, centre.y - outer).
std::vector<vec2> StarPoints(vec2 centre, float outer, float inner, int points = 5) {
    std::vector<vec2> star;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = -Pi / 2.0f + static_cast<float>(i) * Pi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        star.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return star;
}

// ---- compositing ----

Color Over(Color base, Color top) {
    if (top.a <= 0.0f) return base;  // most layers miss most pixels
    // Colours are not premultiplied, so each is weighted by the share it contributes and the sum
    // is divided by the combined alpha. Half-opaque white over half-opaque black gives a = 0.5 +
    // 0.5 * 0.5 = 0.75 and a channel of 0.5 / 0.75 = 0.67; without the division the result would
    // come out too dark.
    const float a = top.a + base.a * (1.0f - top.a);
    if (a <= 0.0f) return Color::Clear();
    const auto mix = [&](float b, float t) { return (t * top.a + b * base.a * (1.0f - top.a)) / a; };
    return {mix(base.r, top.r), mix(base.g, top.g), mix(base.b, top.b), a};
}

// Multiplies the alpha instead of replacing it, so a translucent colour stays translucent under a
// coverage: a rim of alpha 0.8 at half coverage ends at 0.4.
Color WithAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

// Coverage of a shape at distance d (in pixels): one pixel of soft edge.
float Coverage(float dPixels) {
    // The edge itself (0) gives 0.5, half a pixel inside gives 1 and half a pixel outside gives 0.
    // Anything that wants a shape of `n` more pixels passes the distance minus n.
    return std::clamp(0.5f - dPixels, 0.0f, 1.0f);
}

// A canvas of straight-alpha colours painted pixel by pixel.
class Canvas {
public:
    explicit Canvas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, Color::Clear()) {}

    int size() const { return size_; }
    // Samples at the pixel's centre, hence the added half: column 0 of a 180 pixel canvas is at
    // 0.5 / 180 = 0.0028. DistanceField uses the same formula, which keeps fields and canvas
    // aligned.
    vec2 UnitOf(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f) / static_cast<float>(size_),
                (static_cast<float>(y) + 0.5f) / static_cast<float>(size_)};
    }
    float Pixels(float unitDistance) const { return unitDistance * static_cast<float>(size_); }
    Color& At(int x, int y) { return pixels_[static_cast<size_t>(y) * size_ + x]; }

    Engine::SpritePtr ToSprite(const std::string& name) const {
        return SpriteFromPixels(pixels_, size_, name);
    }
    // A picture of the size with no pixels, for runs that never look at them (headless).
    static Engine::SpritePtr Unpainted(int size, const std::string& name) {
        return SpriteFromPixels({}, size, name);
    }

private:
    int size_;
    std::vector<Color> pixels_;
};

// One flat-coloured layer of a picture. Position in the list is paint order, so later parts cover
// earlier ones.
struct Part {
    Color color;
    Sdf sdf;
    // A true distance (or less) to a shape holding the part, for parts whose own distance is only an
    // estimate (patterns); empty when sdf is one.
    Sdf bounds = {};
};

// The part's distance in pixels at every pixel. Tiles far from the shape take one sample: a distance
// field cannot get nearer than its value at the tile's centre minus the tile's radius.
std::vector<float> DistanceField(const Part& part, int size, float margin) {
    constexpr int Tile = 8;
    // Half the diagonal of a tile, with the factor rounded up from 0.70711 so that the tile's
    // corners are surely covered: 8 * 0.7072 = 5.66 pixels.
    const float radius = static_cast<float>(Tile) * 0.7072f;
    const float scale = static_cast<float>(size);
    const Sdf& bound = part.bounds ? part.bounds : part.sdf;
    std::vector<float> field(static_cast<size_t>(size) * size);
    for (int ty = 0; ty < size; ty += Tile)
        for (int tx = 0; tx < size; tx += Tile) {
            const vec2 centre((static_cast<float>(tx) + Tile * 0.5f) / scale,
                              (static_cast<float>(ty) + Tile * 0.5f) / scale);
            // A lower limit for every pixel in the tile. With a margin of 7 and a shape 20 pixels
            // from the tile's centre, `far` is 14.34, so the whole tile is filled with that value
            // and the part's function is not called. This holds only if the sampled function never
            // exceeds the true distance, which is why patterns supply `bounds`.
            const float far = bound(centre) * scale - radius;
            for (int y = ty; y < std::min(ty + Tile, size); ++y)
                for (int x = tx; x < std::min(tx + Tile, size); ++x) {
                    const vec2 p((static_cast<float>(x) + 0.5f) / scale,
                                 (static_cast<float>(y) + 0.5f) / scale);
                    // Values above the margin are rough, so a caller must ask for a margin wider
                    // than any outline it will draw plus the half-pixel soft edge. Callers pass
                    // the outline plus 1.
                    field[static_cast<size_t>(y) * size + x] = far > margin ? far : part.sdf(p) * scale;
                }
        }
    return field;
}

// Holds one distance per pixel, row by row, for each part in the same order as the part list it
// was made from. PaintParts relies on that shared order.
struct Fields {
    std::vector<std::vector<float>> parts;
    std::vector<float> united;  // the nearest part, for the rim drawn under them all
};

Fields FieldsOf(const std::vector<Part>& parts, int size, float margin) {
    Fields fields;
    // The huge start value loses to any real distance, and with no parts at all it stays, so the
    // rim then gets zero coverage everywhere.
    fields.united.assign(static_cast<size_t>(size) * size, 1e9f);
    for (const Part& part : parts) {
        fields.parts.push_back(DistanceField(part, size, margin));
        for (size_t i = 0; i < fields.united.size(); ++i)
            fields.united[i] = std::min(fields.united[i], fields.parts.back()[i]);
    }
    return fields;
}

// Paints the parts at one pixel over a white rim of `outline` pixels around all of them; `colours` may
// recolour the parts (one per part). ringOnly keeps the rim off the parts' insides, for see-through parts.
Color PaintParts(Color pixel, size_t at, const Fields& fields, const std::vector<Part>& parts, float outline,
                 Color rim, const Color* colours = nullptr, bool ringOnly = false) {
    if (outline > 0.0f) {
        // Normally the rim is a solid enlarged silhouette that the parts then hide. With
        // `ringOnly` its alpha falls to zero inside the silhouette, because see-through parts
        // would let it show: 3 pixels inside a part, Coverage(-3) is 1 and the rim vanishes.
        const float inside = ringOnly ? Coverage(fields.united[at]) : 0.0f;
        pixel = Over(pixel, WithAlpha(rim, Coverage(fields.united[at] - outline) * (1.0f - inside)));
    }
    // Parts go on after the rim and in list order. `colours`, when given, is indexed like `parts`
    // and must have an entry for each one.
    for (size_t i = 0; i < parts.size(); ++i)
        pixel = Over(pixel, WithAlpha(colours ? colours[i] : parts[i].color, Coverage(fields.parts[i][at])));
    return pixel;
}

// ---- concept badges ----

constexpr vec2 Centre{0.5f, 0.5f};
// On a 256 pixel badge this is 102.4 pixels, which leaves 25.6 up to the picture's edge for the
// rings; the widest ring reaches 18 pixels beyond the disc.
constexpr float BadgeRadius = 0.40f;
constexpr Color Gold{1.0f, 0.76f, 0.12f, 1.0f};

// The disc's vertical gradient and the icon's parts from back to front.
struct ConceptLook {
    Color top;
    Color bottom;
    std::vector<Part> icon;
};

// Combines shapes by arithmetic on their distances: std::min joins two, std::max keeps what they
// share, and std::max with a negated distance cuts the second out of the first. Each call builds
// the part list anew, with its functions, so it is called once per painting and not per pixel.
ConceptLook LookOf(ConceptType type) {
    switch (type) {
        case ConceptType::Beach: {
            // A striped parasol over a wave.
            const Color turquoise = Color::FromHex(0x19c3c9), coral = Color::FromHex(0xff6f61),
                        sand = Color::FromHex(0xf6d58e);
            const auto canopy = [](vec2 p) {
                // The upper half of a circle: p.y - 0.47 is negative above the line because y
                // grows downward, and std::max keeps only the points that are inside both.
                return std::max(CircleD(p, {0.5f, 0.47f}, 0.25f), p.y - 0.47f);
            };
            return {Color::FromHex(0x7fe3f0),
                    Color::FromHex(0x1aa6b7),
                    {{sand,
                      [](vec2 p) {
                          return BoxD(p, {0.5f, 0.69f}, {0.21f, 0.055f}, 0.055f);
                      }},
                     {Color::White(),
                      [](vec2 p) {
                          return SegmentD(p, {0.5f, 0.45f}, {0.5f, 0.69f}, 0.018f);
                      }},
                     {coral, canopy},
                     {Color::White(),
                      [canopy](vec2 p) {
                          // The angle is shifted by a full turn before fmod, since atan2 can be
                          // negative and fmod keeps the sign. Sectors are 60 degrees wide and
                          // white lies within about 12.9 degrees of a sector's middle, giving
                          // three stripes over the half circle, centred at -150, -90 and -30
                          // degrees.
                          const float angle = std::atan2(p.y - 0.47f, p.x - 0.5f);
                          const float stripe =
                              std::abs(std::fmod(angle + 2.0f * Pi, Pi / 3.0f) - Pi / 6.0f) - Pi / 14.0f;
                          // Multiplying by the canopy's radius, 0.25, turns the angle into a
                          // length along the rim; closer to the centre it overstates the distance,
                          // so the canopy serves as the part's bounds. The added 0.012 keeps the
                          // stripes about 3 pixels off the edge, leaving a coral border.
                          return std::max(canopy(p) + 0.012f, stripe * 0.25f);
                      },
                      canopy},
                     {turquoise,
                      [](vec2 p) {
                          // Keeps the part of the capsule below a sine line. wave - p.y is a
                          // height difference and not a distance to the curve, and on the slopes
                          // it comes out too large, so the plain capsule is given as bounds.
                          const float wave = 0.73f + 0.016f * std::sin(p.x * 40.0f);
                          return std::max(BoxD(p, {0.5f, 0.76f}, {0.23f, 0.05f}, 0.05f), wave - p.y);
                      },
                      [](vec2 p) {
                          return BoxD(p, {0.5f, 0.76f}, {0.23f, 0.05f}, 0.05f);
                      }}}};
        }
        case ConceptType::Eighties: {
            // A cassette tape.
            const Color pink = Color::FromHex(0xff3fb4), purple = Color::FromHex(0x7b2ff7),
                        yellow = Color::FromHex(0xffe14d);
            return {
                Color::FromHex(0xff6fd0),
                Color::FromHex(0x5a1bb8),
                {{pink,
                  [](vec2 p) {
                      return BoxD(p, Centre, {0.27f, 0.18f}, 0.04f);
                  }},
                 {yellow,
                  [](vec2 p) {
                      return BoxD(p, {0.5f, 0.45f}, {0.21f, 0.09f}, 0.02f);
                  }},
                 {purple,
                  [](vec2 p) {
                      return BoxD(p, {0.5f, 0.46f}, {0.12f, 0.045f}, 0.045f);
                  }},
                 {Color::White(),
                  [](vec2 p) {
                      return std::min(CircleD(p, {0.43f, 0.46f}, 0.028f), CircleD(p, {0.57f, 0.46f}, 0.028f));
                  }},
                 {purple, [](vec2 p) {
                      return PolygonD(p, {{0.36f, 0.68f}, {0.64f, 0.68f}, {0.60f, 0.59f}, {0.40f, 0.59f}});
                  }}}};
        }
        case ConceptType::PyjamaParty: {
            // A sleepy crescent moon on a cloud, with stars.
            const Color peach = Color::FromHex(0xffc49b), blue = Color::FromHex(0x9ad0ff),
                        lilac = Color::FromHex(0xe6dcff);
            return {
                Color::FromHex(0xb59bff),
                Color::FromHex(0x5b4bc4),
                {{peach,
                  [](vec2 p) {
                      // The crescent is the first circle with the second, shifted up and to the
                      // right, cut out of it.
                      return std::max(CircleD(p, {0.46f, 0.45f}, 0.21f), -CircleD(p, {0.56f, 0.39f}, 0.18f));
                  }},
                 {lilac,
                  [](vec2 p) {
                      float d = CircleD(p, {0.42f, 0.66f}, 0.08f);
                      d = std::min(d, CircleD(p, {0.54f, 0.63f}, 0.10f));
                      d = std::min(d, CircleD(p, {0.65f, 0.68f}, 0.065f));
                      return std::min(d, BoxD(p, {0.53f, 0.71f}, {0.17f, 0.045f}, 0.045f));
                  }},
                 {blue,
                  [star = StarPoints({0.68f, 0.33f}, 0.07f, 0.03f)](vec2 p) { return PolygonD(p, star); }},
                 {blue,
                  [star = StarPoints({0.30f, 0.28f}, 0.04f, 0.018f)](vec2 p) { return PolygonD(p, star); }},
                 {Color::White(), [star = StarPoints({0.75f, 0.52f}, 0.035f, 0.015f)](vec2 p) {
                      // The star's corners are computed in the lambda's capture, once when the
                      // look is built; computing them in the body would repeat the sines and
                      // cosines for each sampled pixel.
                      return PolygonD(p, star);
                  }}}};
        }
        case ConceptType::Bohemian: {
            // A daisy with leaves, as on a flower crown.
            const Color terracotta = Color::FromHex(0xe07040), olive = Color::FromHex(0x8a9a3b),
                        mustard = Color::FromHex(0xf2b631);
            return {Color::FromHex(0xf0a05a),
                    Color::FromHex(0x9a4424),
                    {{olive,
                      [](vec2 p) {
                          return SegmentD(p, {0.5f, 0.5f}, {0.5f, 0.80f}, 0.02f);
                      }},
                     {olive,
                      [](vec2 p) {
                          return std::min(EllipseD(p, {0.40f, 0.70f}, {0.09f, 0.04f}),
                                          EllipseD(p, {0.60f, 0.74f}, {0.09f, 0.04f}));
                      }},
                     {terracotta,
                      [](vec2 p) {
                          // Seven petals about 51.4 degrees apart, each a capsule from 0.05 to
                          // 0.15 out from the flower's middle with radius 0.05, so the flower
                          // reaches 0.20. The mustard disc comes later in the list and covers the
                          // inner ends where the petals run together.
                          float d = 1e9f;
                          for (int i = 0; i < 7; ++i) {
                              const float a = static_cast<float>(i) * 2.0f * Pi / 7.0f;
                              const vec2 dir(std::cos(a), std::sin(a));
                              d = std::min(d, SegmentD(p, vec2(0.5f, 0.42f) + dir * 0.05f,
                                                       vec2(0.5f, 0.42f) + dir * 0.15f, 0.05f));
                          }
                          return d;
                      }},
                     {mustard, [](vec2 p) {
                          return CircleD(p, {0.5f, 0.42f}, 0.075f);
                      }}}};
        }
        case ConceptType::School: {
            // A graduation cap over a book.
            const Color red = Color::FromHex(0xd8343f), navy = Color::FromHex(0x22306b);
            return {Color::FromHex(0x4ec27e),
                    Color::FromHex(0x1d6b45),
                    {{red,
                      [](vec2 p) {
                          return BoxD(p, {0.5f, 0.70f}, {0.23f, 0.07f}, 0.02f);
                      }},
                     {Color::White(),
                      [](vec2 p) {
                          // The pages are narrower than the cover and shifted right by 0.02, so
                          // red shows 0.06 wide at the left and 0.02 at the right.
                          return BoxD(p, {0.52f, 0.70f}, {0.19f, 0.035f}, 0.01f);
                      }},
                     {navy,
                      [](vec2 p) {
                          return BoxD(p, {0.5f, 0.48f}, {0.13f, 0.08f}, 0.03f);
                      }},
                     {navy,
                      [](vec2 p) {
                          return PolygonD(p, {{0.5f, 0.26f}, {0.80f, 0.38f}, {0.5f, 0.50f}, {0.20f, 0.38f}});
                      }},
                     {Gold,
                      [](vec2 p) {
                          return SegmentD(p, {0.5f, 0.38f}, {0.72f, 0.42f}, 0.012f);
                      }},
                     {Gold, [](vec2 p) {
                          // Starts at the point where the previous cord ends, so the two read as
                          // one cord bending over the board's edge.
                          return SegmentD(p, {0.72f, 0.42f}, {0.72f, 0.56f}, 0.018f);
                      }}}};
        }
        case ConceptType::Winter: {
            // A snowflake with a red knit heart at its centre.
            const Color ice = Color::FromHex(0xd9f2ff), red = Color::FromHex(0xc8102e);
            return {
                Color::FromHex(0x8fd3ff),
                Color::FromHex(0x2b6cd0),
                {{ice,
                  [](vec2 p) {
                      float d = 1e9f;
                      for (int i = 0; i < 6; ++i) {
                          // Six arms 60 degrees apart, the first pointing up. `side` is `dir`
                          // turned by a right angle, so dir + side and dir - side make the two
                          // twigs branch off at 45 degrees to either side of the arm.
                          const float a = static_cast<float>(i) * Pi / 3.0f - Pi / 2.0f;
                          const vec2 dir(std::cos(a), std::sin(a));
                          const vec2 side(-dir.y, dir.x);
                          const vec2 tip = Centre + dir * 0.26f;
                          const vec2 fork = Centre + dir * 0.16f;
                          d = std::min(d, SegmentD(p, Centre, tip, 0.022f));
                          d = std::min(d, SegmentD(p, fork, fork + (dir + side) * 0.06f, 0.018f));
                          d = std::min(d, SegmentD(p, fork, fork + (dir - side) * 0.06f, 0.018f));
                      }
                      return d;
                  }},
                 {red, [star = StarPoints(Centre, 0.07f, 0.05f, 6)](vec2 p) { return PolygonD(p, star); }}}};
        }
        default:
            // A type without a case gets a plain white disc: the empty icon list yields fields
            // that paint neither parts nor rim.
            return {Color::White(), Color::White(), {}};
    }
}

// The same constants go to the deferred sprite and to the function that paints it, so both agree
// on the size. Outline and ring widths are fixed in pixels, so a new size here changes their
// proportion to the picture.
constexpr int ConceptBadgeSize = 256, CitySize = 180, CrownSize = 128;

// Painted when first drawn: a run shows few of the badges, cities and crowns it builds.
Engine::SpritePtr Deferred(int size, const std::string& name, std::function<Engine::SpritePtr()> paint) {
    return PaintedWhenDrawn(size, name, std::move(paint));
}

std::string CityName(Enums::City city) {
    // Indexed by the enum's numeric value, so the order here has to follow the enum. A value past
    // the end, or a negative one that becomes huge in the cast, yields "CityUnknown".
    const std::string names[] = {"NewYork", "Milan", "Paris",  "London",
                                 "Rome",    "Tokyo", "Moscow", "Barcelona"};
    const auto index = static_cast<size_t>(city);
    return "City" + (index < std::size(names) ? names[index] : std::string("Unknown"));
}

// Paints all three states in one pass because they share the icon's distance fields, the costly
// step. The result's order is empty, filled, unlocked, and Concept picks from it by that index.
std::array<Engine::SpritePtr, 3> DrawConcept(ConceptType type) {
    constexpr int Size = ConceptBadgeSize;
    constexpr float Outline = 6.0f;
    if (!Engine::TexturePixels::Needed()) {
        const std::string name(ToString(type));
        return {Canvas::Unpainted(Size, name + "Empty"), Canvas::Unpainted(Size, name + "Filled"),
                Canvas::Unpainted(Size, name + "Unlocked")};
    }
    const ConceptLook look = LookOf(type);
    Canvas empty(Size), filled(Size), unlocked(Size);
    const Color ink = Color::FromHex(0x2b1b45);
    // One nearly transparent white per icon part, as PaintParts looks colours up by part.
    const std::vector<Color> faint(look.icon.size(), Color(1.0f, 1.0f, 1.0f, 0.10f));
    // Sized for the widest rim drawn from this field, 6 pixels plus 1; the empty badge's 4 pixel
    // rim fits within it.
    const Fields icon = FieldsOf(look.icon, Size, Outline + 1.0f);
    std::vector<Part> sparkles;
    for (const auto& [at, size] :
         {std::pair{vec2(0.16f, 0.20f), 0.065f}, std::pair{vec2(0.86f, 0.26f), 0.05f},
          std::pair{vec2(0.83f, 0.82f), 0.065f}, std::pair{vec2(0.15f, 0.76f), 0.045f}})
        sparkles.push_back({Color::White(), [star = StarPoints(at, size, size * 0.3f, 4)](vec2 p) {
                                return PolygonD(p, star);
                            }});
    // No rim is drawn around the sparkles, so a margin of 1 covers their soft edge.
    const Fields sparkle = FieldsOf(sparkles, Size, 1.0f);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const size_t at = static_cast<size_t>(y) * Size + x;
            const vec2 p = empty.UnitOf(x, y);
            // Zero on the disc's edge and in pixels, so badge - 8 below is the distance to a disc
            // 8 pixels larger. Rings are made by stacking such discs with the largest first.
            const float badge = empty.Pixels(CircleD(p, Centre, BadgeRadius));
            // The gradient runs from y = 0.1 to 0.9, which is exactly the disc's extent of 0.5
            // plus and minus 0.40.
            const Color sky =
                Engine::Lerp(look.top, look.bottom, std::clamp((p.y - 0.1f) / 0.8f, 0.0f, 1.0f));

            // Empty: a dim disc with a white ring and a faint icon with a soft white rim.
            Color& e = empty.At(x, y);
            e = Over(e, WithAlpha(Color::White(), 0.9f * Coverage(badge - 8.0f)));
            // The ink lies over the white disc instead of beside it, so a little white shines
            // through and the disc as a whole is 0.72 + 0.9 * 0.28 = 0.97 opaque.
            e = Over(e, WithAlpha(ink, 0.72f * Coverage(badge)));
            // The icon here is only 10 percent opaque, so the rim is drawn as a ring; a full
            // silhouette would show through and fill the icon with white.
            e = PaintParts(e, at, icon, look.icon, 4.0f, WithAlpha(Color::White(), 0.8f), faint.data(), true);

            // Filled: the concept's colours, the icon with a thick white rim.
            Color& f = filled.At(x, y);
            f = Over(f, WithAlpha(Color::White(), Coverage(badge - 8.0f)));
            f = Over(f, WithAlpha(sky, Coverage(badge)));
            f = PaintParts(f, at, icon, look.icon, Outline, Color::White());

            // Unlocked: rays behind, a gold frame, the filled badge and a few sparkles.
            Color& u = unlocked.At(x, y);
            const vec2 d = p - Centre;
            const float reach = glm::length(d);
            // Twelve rays: every 30 degrees, the first 15 are painted. They fade from 0.55 at the
            // centre to nothing at 0.5, the picture's edge, so no ray is cut off there. They must
            // come first, since the discs that follow cover their middle.
            if (reach < 0.5f && std::fmod(std::atan2(d.y, d.x) + 2.0f * Pi, Pi / 6.0f) < Pi / 12.0f)
                u = Over(u, WithAlpha(Color(1.0f, 0.93f, 0.55f, 1.0f), 0.55f * (1.0f - reach / 0.5f)));
            // Counted outward from the disc, the three layers leave white from 0 to 3 pixels, gold
            // from 3 to 13 and white again from 13 to 18.
            u = Over(u, WithAlpha(Color::White(), Coverage(badge - 18.0f)));
            u = Over(u, WithAlpha(Gold, Coverage(badge - 13.0f)));
            u = Over(u, WithAlpha(Color::White(), Coverage(badge - 3.0f)));
            u = Over(u, WithAlpha(sky, Coverage(badge)));
            u = PaintParts(u, at, icon, look.icon, Outline, Color::White());
            u = PaintParts(u, at, sparkle, sparkles, 0.0f, Color::White());
        }
    const std::string name(ToString(type));
    return {empty.ToSprite(name + "Empty"), filled.ToSprite(name + "Filled"),
            unlocked.ToSprite(name + "Unlocked")};
}

// ---- cities ----

struct CityLook {
    Color top;
    Color bottom;
    Color ground;
    std::vector<Part> landmark;
};

CityLook CityLookOf(Enums::City city) {
    using Enums::City;
    switch (city) {
        case City::NewYork: {
            const Color steel = Color::FromHex(0x2f4a6d), light = Color::FromHex(0xffe08a);
            return {Color::FromHex(0x9cc4ec),
                    Color::FromHex(0x4f7fb8),
                    Color::FromHex(0x27405e),
                    {{steel,
                      [](vec2 p) {
                          float d = BoxD(p, {0.5f, 0.55f}, {0.07f, 0.27f});
                          d = std::min(d, BoxD(p, {0.5f, 0.27f}, {0.04f, 0.05f}));
                          d = std::min(d, SegmentD(p, {0.5f, 0.12f}, {0.5f, 0.24f}, 0.008f));
                          d = std::min(d, BoxD(p, {0.33f, 0.66f}, {0.08f, 0.18f}));
                          d = std::min(d, BoxD(p, {0.68f, 0.62f}, {0.07f, 0.22f}));
                          d = std::min(d, BoxD(p, {0.20f, 0.74f}, {0.06f, 0.12f}));
                          d = std::min(d, BoxD(p, {0.82f, 0.72f}, {0.06f, 0.14f}));
                          return d;
                      }},
                     {light,
                      [](vec2 p) {
                          // Window columns repeat every 2 / 40 = 0.05, and the value is negative
                          // over 45 percent of that, a strip about 4 pixels wide at 180 pixels.
                          // The rows work alike with a period of 0.04.
                          const float col = std::abs(std::fmod(p.x * 40.0f, 2.0f) - 1.0f) - 0.45f;
                          const float row = std::abs(std::fmod(p.y * 50.0f, 2.0f) - 1.0f) - 0.45f;
                          // A window is where box, column and row overlap. The factor 0.01 maps
                          // the column's range of -0.45 to 0.55 to about -0.8 to 1.0 pixels at
                          // this size, just enough for Coverage to reach both full and zero; a
                          // smaller factor would blur the windows into a haze.
                          return std::max({BoxD(p, {0.5f, 0.6f}, {0.05f, 0.2f}), col * 0.01f, row * 0.01f});
                      },
                      [](vec2 p) {
                          return BoxD(p, {0.5f, 0.6f}, {0.05f, 0.2f});
                      }}}};
        }
        case City::Milan: {
            const Color stone = Color::FromHex(0xf3e2c6), shade = Color::FromHex(0xb98a5e);
            return {Color::FromHex(0xffd9a8),
                    Color::FromHex(0xe7a46a),
                    Color::FromHex(0x9c6b46),
                    {{stone,
                      [](vec2 p) {
                          float d = BoxD(p, {0.5f, 0.64f}, {0.30f, 0.18f});
                          for (float x : {0.26f, 0.38f, 0.5f, 0.62f, 0.74f})
                              d = std::min(
                                  d, PolygonD(p, {{x - 0.035f, 0.47f}, {x, 0.24f}, {x + 0.035f, 0.47f}}));
                          return d;
                      }},
                     {shade, [](vec2 p) {
                          float d = 1e9f;
                          // Each arch is a box with a circle centred on its top edge (0.72 - 0.08
                          // = 0.64), whose radius equals the box's half-width, so the outline runs
                          // on without a step.
                          for (float x : {0.32f, 0.5f, 0.68f})
                              d = std::min(d, std::min(BoxD(p, {x, 0.72f}, {0.05f, 0.08f}),
                                                       CircleD(p, {x, 0.64f}, 0.05f)));
                          return d;
                      }}}};
        }
        case City::Paris: {
            const Color iron = Color::FromHex(0x4a2f4f);
            return {
                Color::FromHex(0xffb7c9),
                Color::FromHex(0xc86a9a),
                Color::FromHex(0x6b3b63),
                {{iron,
                  [](vec2 p) {
                      const float tower = PolygonD(
                          p, {{0.5f, 0.12f}, {0.53f, 0.30f}, {0.66f, 0.84f}, {0.34f, 0.84f}, {0.47f, 0.30f}});
                      const float arch =
                          std::min(CircleD(p, {0.5f, 0.86f}, 0.10f), BoxD(p, {0.5f, 0.9f}, {0.1f, 0.04f}));
                      // The absolute x offset mirrors the slanted bands about the tower's axis,
                      // which makes chevrons. The value is negative over 64 percent of each
                      // period; those are the openings, and the rest remains as iron.
                      const float lattice =
                          std::abs(std::fmod(p.y * 30.0f + std::abs(p.x - 0.5f) * 30.0f, 1.0f) - 0.5f) -
                          0.32f;
                      float d = std::max(tower, -arch);
                      // Cuts the openings only inside an inner triangle, which keeps the tower's
                      // outer edges solid. The deck is joined afterwards so that the lattice does
                      // not cut through it.
                      d = std::max(d,
                                   -std::max(lattice * 0.02f,
                                             PolygonD(p, {{0.5f, 0.36f}, {0.59f, 0.70f}, {0.41f, 0.70f}})));
                      d = std::min(d, BoxD(p, {0.5f, 0.52f}, {0.1f, 0.012f}));
                      return d;
                  },
                  [](vec2 p) {
                      // Must enclose the whole part or tiles with iron in them would be skipped.
                      // The plain triangle does: at y = 0.30 its half-width is 0.04, while the
                      // tower's is 0.03.
                      return std::min(PolygonD(p, {{0.5f, 0.12f}, {0.66f, 0.84f}, {0.34f, 0.84f}}),
                                      BoxD(p, {0.5f, 0.52f}, {0.1f, 0.012f}));
                  }}}};
        }
        case City::London: {
            const Color stone = Color::FromHex(0x5d636e), red = Color::FromHex(0xd7263d),
                        face = Color::FromHex(0xfff4d6);
            return {Color::FromHex(0xd6dbe2),
                    Color::FromHex(0x8e97a5),
                    Color::FromHex(0x4a505a),
                    {{stone,
                      [](vec2 p) {
                          float d = BoxD(p, {0.42f, 0.56f}, {0.08f, 0.30f});
                          d = std::min(d, PolygonD(p, {{0.34f, 0.27f}, {0.42f, 0.10f}, {0.50f, 0.27f}}));
                          return d;
                      }},
                     {face,
                      [](vec2 p) {
                          return CircleD(p, {0.42f, 0.36f}, 0.05f);
                      }},
                     {stone,
                      [](vec2 p) {
                          // The hand reuses the stone colour and has to follow the face in the
                          // list, or the face would hide it.
                          return SegmentD(p, {0.42f, 0.36f}, {0.42f, 0.33f}, 0.006f);
                      }},
                     {red,
                      [](vec2 p) {
                          return BoxD(p, {0.66f, 0.74f}, {0.14f, 0.09f}, 0.03f);
                      }},
                     {face, [](vec2 p) {
                          return std::min(BoxD(p, {0.61f, 0.71f}, {0.035f, 0.025f}, 0.008f),
                                          BoxD(p, {0.71f, 0.71f}, {0.035f, 0.025f}, 0.008f));
                      }}}};
        }
        case City::Rome: {
            const Color stone = Color::FromHex(0xf6deb0), shade = Color::FromHex(0xb7813f);
            return {Color::FromHex(0xffd27a),
                    Color::FromHex(0xe08e3c),
                    Color::FromHex(0x9a5e2a),
                    {{stone,
                      [](vec2 p) {
                          float d = BoxD(p, {0.5f, 0.36f}, {0.30f, 0.04f});
                          d = std::min(d, PolygonD(p, {{0.20f, 0.32f}, {0.5f, 0.18f}, {0.80f, 0.32f}}));
                          // The columns span y from 0.38 to 0.78, overlapping the beam above (down
                          // to 0.40) and the step below (from 0.77), so no sky shows at the
                          // joints.
                          for (float x : {0.26f, 0.38f, 0.5f, 0.62f, 0.74f})
                              d = std::min(d, BoxD(p, {x, 0.58f}, {0.03f, 0.20f}));
                          d = std::min(d, BoxD(p, {0.5f, 0.80f}, {0.32f, 0.03f}));
                          return d;
                      }},
                     {shade, [](vec2 p) {
                          return BoxD(p, {0.5f, 0.36f}, {0.27f, 0.012f});
                      }}}};
        }
        case City::Tokyo: {
            const Color neonPink = Color::FromHex(0xff3fa4), neonCyan = Color::FromHex(0x3ff0ff),
                        dark = Color::FromHex(0x1a1240);
            return {Color::FromHex(0x2a1a6e),
                    Color::FromHex(0x120a33),
                    Color::FromHex(0x0a0620),
                    {{dark,
                      [](vec2 p) {
                          float d = BoxD(p, {0.24f, 0.70f}, {0.08f, 0.16f});
                          d = std::min(d, BoxD(p, {0.78f, 0.66f}, {0.08f, 0.20f}));
                          return d;
                      }},
                     {neonPink,
                      [](vec2 p) {
                          // A lattice tower: two legs meeting under a deck and a spire.
                          float d = SegmentD(p, {0.40f, 0.84f}, {0.48f, 0.30f}, 0.014f);
                          d = std::min(d, SegmentD(p, {0.60f, 0.84f}, {0.52f, 0.30f}, 0.014f));
                          d = std::min(d, SegmentD(p, {0.5f, 0.30f}, {0.5f, 0.12f}, 0.01f));
                          d = std::min(d, BoxD(p, {0.5f, 0.46f}, {0.07f, 0.02f}, 0.01f));
                          d = std::min(d, BoxD(p, {0.5f, 0.28f}, {0.045f, 0.015f}, 0.01f));
                          d = std::min(d, SegmentD(p, {0.43f, 0.66f}, {0.57f, 0.66f}, 0.01f));
                          return d;
                      }},
                     {neonCyan,
                      [](vec2 p) {
                          // Lit rows repeat every 0.05 and fill half of that. They are confined to
                          // a box 0.03 smaller on each side than the dark building behind it,
                          // which leaves a dark border.
                          const float row = std::abs(std::fmod(p.y * 40.0f, 2.0f) - 1.0f) - 0.5f;
                          return std::max({BoxD(p, {0.78f, 0.66f}, {0.05f, 0.17f}), row * 0.01f});
                      },
                      [](vec2 p) {
                          return BoxD(p, {0.78f, 0.66f}, {0.05f, 0.17f});
                      }}}};
        }
        case City::Moscow: {
            const Color red = Color::FromHex(0xc8283c), gold = Gold, green = Color::FromHex(0x2f9e6a),
                        wall = Color::FromHex(0xf4f0ea);
            // A circle with a triangle on top. The triangle's lower corners lie 0.92 radii from
            // the centre, inside the circle, so the two merge smoothly, and its tip is two radii
            // above the centre.
            const auto onion = [](vec2 p, vec2 c, float r) {
                const float bulb = CircleD(p, c, r);
                const float tip = PolygonD(p, {{c.x - r * 0.7f, c.y - r * 0.6f},
                                               {c.x, c.y - r * 2.0f},
                                               {c.x + r * 0.7f, c.y - r * 0.6f}});
                return std::min(bulb, tip);
            };
            return {Color::FromHex(0xeaf4ff),
                    Color::FromHex(0xa9c6e8),
                    Color::FromHex(0xffffff),
                    {{wall,
                      [](vec2 p) {
                          float d = BoxD(p, {0.5f, 0.70f}, {0.28f, 0.14f});
                          d = std::min(d, BoxD(p, {0.5f, 0.50f}, {0.07f, 0.10f}));
                          return d;
                      }},
                     {red,
                      [onion](vec2 p) {
                          return onion(p, {0.5f, 0.36f}, 0.085f);
                      }},
                     {green,
                      [onion](vec2 p) {
                          return std::min(onion(p, {0.30f, 0.52f}, 0.06f), onion(p, {0.70f, 0.52f}, 0.06f));
                      }},
                     {gold,
                      [](vec2 p) {
                          // Starts at y = 0.19, the tip of the central dome: 0.36 - 2 * 0.085.
                          // Moving or resizing that dome means moving this too.
                          return SegmentD(p, {0.5f, 0.19f}, {0.5f, 0.12f}, 0.008f);
                      }},
                     {red, [](vec2 p) {
                          return std::min(BoxD(p, {0.5f, 0.76f}, {0.05f, 0.08f}, 0.04f),
                                          BoxD(p, {0.5f, 0.60f}, {0.28f, 0.012f}));
                      }}}};
        }
        case City::Barcelona: {
            const Color stone = Color::FromHex(0xf0c27a), mosaicA = Color::FromHex(0x2fb5d6),
                        mosaicB = Color::FromHex(0xff6b3d);
            return {Color::FromHex(0xffd36b),
                    Color::FromHex(0xff8a3d),
                    Color::FromHex(0xb4542a),
                    {{stone,
                      [](vec2 p) {
                          float d = 1e9f;
                          // Tower positions and heights by index. The mosaic caps further down
                          // repeat these numbers in their own loop, so both have to change
                          // together.
                          const float xs[] = {0.32f, 0.44f, 0.56f, 0.68f};
                          const float tops[] = {0.30f, 0.16f, 0.16f, 0.30f};
                          for (int i = 0; i < 4; ++i) {
                              const float x = xs[i];
                              d = std::min(d, PolygonD(p, {{x - 0.05f, 0.84f},
                                                           {x - 0.035f, tops[i] + 0.06f},
                                                           {x, tops[i]},
                                                           {x + 0.035f, tops[i] + 0.06f},
                                                           {x + 0.05f, 0.84f}}));
                          }
                          return d;
                      }},
                     {mosaicA,
                      [](vec2 p) {
                          // The sum of two triangle waves is below 0.8 in a diamond around each
                          // cell's middle. Cells repeat every 2 / 36 = 0.056, which is 10 pixels
                          // at this size.
                          const float cell = std::abs(std::fmod(p.x * 36.0f, 2.0f) - 1.0f) +
                                             std::abs(std::fmod(p.y * 36.0f, 2.0f) - 1.0f) - 0.8f;
                          return std::max(BoxD(p, {0.5f, 0.80f}, {0.30f, 0.06f}), cell * 0.01f);
                      },
                      [](vec2 p) {
                          return BoxD(p, {0.5f, 0.80f}, {0.30f, 0.06f});
                      }},
                     {mosaicB, [](vec2 p) {
                          float d = 1e9f;
                          for (float x : {0.32f, 0.44f, 0.56f, 0.68f})
                              d = std::min(d, CircleD(p, {x, x < 0.4f || x > 0.6f ? 0.30f : 0.16f}, 0.018f));
                          return d;
                      }}}};
        }
    }
    // Reached for a value that matches no case; the city is then drawn as a white disc without a
    // landmark.
    return {Color::White(), Color::White(), Color::White(), {}};
}

Engine::SpritePtr DrawCity(Enums::City city) {
    constexpr int Size = CitySize;
    const std::string name = CityName(city);
    if (!Engine::TexturePixels::Needed()) return Canvas::Unpainted(Size, name);
    const CityLook look = CityLookOf(city);
    Canvas canvas(Size);
    // The landmark has no rim, so the margin need only cover the soft edge.
    const Fields landmark = FieldsOf(look.landmark, Size, 1.0f);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const vec2 p = canvas.UnitOf(x, y);
            const float disc = canvas.Pixels(CircleD(p, Centre, 0.46f));
            // The white ring's coverage is already zero from 8.5 pixels outside the disc, so these
            // pixels can stay clear and skip the blending.
            if (disc > 10.0f) continue;
            Color& c = canvas.At(x, y);
            c = Over(c, WithAlpha(Color::White(), Coverage(disc - 8.0f)));
            // The sky, the ground and the landmark, clipped to the disc.
            Color scene = Engine::Lerp(look.top, look.bottom, std::clamp((p.y - 0.05f) / 0.9f, 0.0f, 1.0f));
            // Pixels(p.y - 0.84) grows downward; negating it makes the area below the horizon the
            // inside of the shape. The landmark is painted after this, so its foot stands in front
            // of the ground.
            scene = Over(scene, WithAlpha(look.ground, Coverage(-canvas.Pixels(p.y - 0.84f))));
            scene = PaintParts(scene, static_cast<size_t>(y) * Size + x, landmark, look.landmark, 0.0f,
                               Color::White());
            // The scene is finished on its own first and then clipped by a single coverage, so
            // whatever of the landmark passes the disc is cut off and the disc's edge is softened
            // only once.
            c = Over(c, WithAlpha(scene, Coverage(disc)));
        }
    return canvas.ToSprite(name);
}

// ---- crowns ----

Engine::SpritePtr DrawCrown(bool full) {
    constexpr int Size = CrownSize;
    if (!Engine::TexturePixels::Needed()) return Canvas::Unpainted(Size, full ? "CrownFull" : "CrownEmpty");
    Canvas canvas(Size);
    const auto crown = [](vec2 p) {
        // Seven corners: the base's two ends, the three tips and the two valleys between them. The
        // balls added below sit at the tips, and the rounded band covers the base line at y =
        // 0.78.
        const float body = PolygonD(p, {{0.18f, 0.78f},
                                        {0.14f, 0.34f},
                                        {0.34f, 0.54f},
                                        {0.5f, 0.24f},
                                        {0.66f, 0.54f},
                                        {0.86f, 0.34f},
                                        {0.82f, 0.78f}});
        float d = std::min(body, BoxD(p, {0.5f, 0.78f}, {0.33f, 0.06f}, 0.03f));
        d = std::min(d, CircleD(p, {0.14f, 0.32f}, 0.06f));
        d = std::min(d, CircleD(p, {0.86f, 0.32f}, 0.06f));
        d = std::min(d, CircleD(p, {0.5f, 0.21f}, 0.065f));
        return d;
    };
    std::vector<Part> parts;
    if (full) {
        parts = {{Gold, crown},
                 {Color::FromHex(0xffe27a),
                  [](vec2 p) {
                      return BoxD(p, {0.5f, 0.78f}, {0.30f, 0.025f}, 0.02f);
                  }},
                 {Color::FromHex(0xff4f9a),
                  [](vec2 p) {
                      return CircleD(p, {0.5f, 0.62f}, 0.055f);
                  }},
                 {Color::FromHex(0x33d6f2), [](vec2 p) {
                      return std::min(CircleD(p, {0.31f, 0.66f}, 0.04f), CircleD(p, {0.69f, 0.66f}, 0.04f));
                  }}};
    } else {
        // The whole crown as one translucent part. Its rim is drawn as a full silhouette beneath
        // it, so the inside mixes dark over white and ends at 0.55 + 0.55 * 0.45 = 0.80 opacity.
        parts = {{Color(0.17f, 0.11f, 0.27f, 0.55f), crown}};
    }
    const Color rim = full ? Color::White() : Color(1.0f, 1.0f, 1.0f, 0.55f);
    // The 6 matches the outline passed to PaintParts below; raise both together, or the rim would
    // be cut into tile-shaped steps.
    const Fields fields = FieldsOf(parts, Size, 6.0f + 1.0f);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            canvas.At(x, y) =
                PaintParts(canvas.At(x, y), static_cast<size_t>(y) * Size + x, fields, parts, 6.0f, rim);
    return canvas.ToSprite(full ? "CrownFull" : "CrownEmpty");
}

}  // namespace

Engine::SpritePtr ProgressArt::Concept(ConceptType conceptType, ConceptState state) {
    static std::map<ConceptType, std::array<Engine::SpritePtr, 3>> cache;
    // Types outside the unlockable list have no badge, so callers get a null sprite for them and
    // nothing is cached.
    if (std::find(UnlockableConcepts.begin(), UnlockableConcepts.end(), conceptType) ==
        UnlockableConcepts.end())
        return nullptr;
    auto it = cache.find(conceptType);
    if (it == cache.end()) {
        std::array<Engine::SpritePtr, 3> badges;
        const std::string name(ToString(conceptType));
        // The order must match the array DrawConcept returns, since `i` selects both the name here
        // and the picture there.
        const char* suffixes[] = {"Empty", "Filled", "Unlocked"};
        for (size_t i = 0; i < badges.size(); ++i)
            badges[i] = Deferred(ConceptBadgeSize, name + suffixes[i], [conceptType, i] {
                // Each deferred badge runs the full painting of its concept and keeps its own
                // entry. The lambda copies the type and the index because it runs long after this
                // loop has ended.
                return DrawConcept(conceptType)[i];
            });
        it = cache.emplace(conceptType, std::move(badges)).first;
    }
    // The state's numeric value is the index, so the enum has to run from 0 to 2 in the order
    // empty, filled, unlocked.
    return it->second[static_cast<size_t>(state)];
}

Engine::SpritePtr ProgressArt::City(Enums::City city) {
    static std::map<Enums::City, Engine::SpritePtr> cache;
    auto it = cache.find(city);
    // Only the first request for a city creates a sprite; later ones get the same pointer, so the
    // picture is shared between its users.
    if (it == cache.end()) it = cache.emplace(city, Deferred(CitySize, CityName(city), [city] { return DrawCity(city); })).first;
    return it->second;
}

Engine::SpritePtr ProgressArt::Crown(bool full) {
    // Both sprites are created on the first call, whichever one is asked for, but each is painted
    // separately and only when it is drawn.
    static const Engine::SpritePtr empty = Deferred(CrownSize, "CrownEmpty", [] { return DrawCrown(false); });
    static const Engine::SpritePtr filled = Deferred(CrownSize, "CrownFull", [] { return DrawCrown(true); });
    return full ? filled : empty;
}

}  // namespace Core::Content
