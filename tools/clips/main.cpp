// rr-clips: paints the short looping clips of the SDK's cross-promotion (a cake-stacking game of the same
// publisher) into sprite sheets with their descriptors. Run by hand; the output is committed under assets/.
//
//   rr-clips assets     writes assets/Tavik/CrossPromo/{BannerClip,InterstitialClip}.{png,json}
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "platform/app/Screenshot.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"
#include "platform/ui/VideoClip.h"

namespace {

using Engine::Color;
// One full turn. A sine of a whole multiple of Tau * t has the same value at t = 0 and t = 1,
// which is what closes the loop.
constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

// A frame in height units: y runs 0..1 downwards, x 0..aspect. Shapes are 3x3 supersampled and painted
// over each other with straight alpha.
class Frame {
public:
    Frame(int width, int height) : w_(width), h_(height), pixels_(static_cast<size_t>(width) * height) {}

    // 160 by 160 gives 1 and 400 by 300 gives 1.33, so a painter places things across by this and
    // down by 1.
    float aspect() const { return static_cast<float>(w_) / static_cast<float>(h_); }

    // Paints where inside says yes, testing only the box from lo to hi. Both axes scale by the
    // height, so circles stay round in a wide frame. The box grows by a pixel for soft edges and
    // is clamped to the frame: at height 160, a circle at 0.5 with radius 0.25 covers pixels 40 to
    // 120 and tests 39 to 121. A shape wholly outside still tests an edge row or column but hits
    // nothing there.
    void Fill(Color color, glm::vec2 lo, glm::vec2 hi, const std::function<bool(glm::vec2)>& inside) {
        constexpr int samples = 3;
        const float unit = static_cast<float>(h_);
        const int x0 = std::clamp(static_cast<int>(lo.x * unit) - 1, 0, w_ - 1);
        const int x1 = std::clamp(static_cast<int>(hi.x * unit) + 1, 0, w_ - 1);
        const int y0 = std::clamp(static_cast<int>(lo.y * unit) - 1, 0, h_ - 1);
        const int y1 = std::clamp(static_cast<int>(hi.y * unit) + 1, 0, h_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                int hits = 0;
                // Samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis.
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx)
                        hits += inside({(x + (sx + 0.5f) / samples) / unit, (y + (sy + 0.5f) / samples) / unit}) ? 1 : 0;
                // Five hits out of nine paint the colour at 5/9 of its strength, which smooths the
                // edge.
                if (hits) Blend(x, y, color, static_cast<float>(hits) / (samples * samples));
            }
    }
    void Gradient(Color top, Color bottom) {
        for (int y = 0; y < h_; ++y) {
            // Dividing by h - 1 makes the first row exactly top and the last exactly bottom; it
            // needs at least two rows.
            const float t = static_cast<float>(y) / static_cast<float>(h_ - 1);
            for (int x = 0; x < w_; ++x) pixels_[static_cast<size_t>(y) * w_ + x] = Lerp(top, bottom, t);
        }
    }
    void Circle(glm::vec2 c, float r, Color color) {
        Fill(color, c - r, c + r, [=](glm::vec2 p) { return glm::length(p - c) <= r; });
    }
    void Ellipse(glm::vec2 c, glm::vec2 radii, Color color) {
        Fill(color, c - radii, c + radii, [=](glm::vec2 p) {
            // Scaling by the radii turns the ellipse into a unit circle, so neither radius may be
            // 0.
            const glm::vec2 d = (p - c) / radii;
            return glm::dot(d, d) <= 1.0f;
        });
    }
    void RoundedRect(glm::vec2 c, glm::vec2 size, float radius, Color color) {
        const glm::vec2 half = size * 0.5f;
        Fill(color, c - half, c + half, [=](glm::vec2 p) {
            // Measures the distance to an inner rectangle shrunk by the radius. For a size of 0.4
            // by 0.2 and a radius of 0.05, the outer corner gives q = (0.05, 0.05), whose length
            // 0.071 exceeds the radius, so the corner is cut. A radius of half the shorter side
            // gives a pill, as in the frosting band.
            const glm::vec2 q = glm::abs(p - c) - (half - radius);
            return glm::length(glm::max(q, glm::vec2(0.0f))) <= radius;
        });
    }
    // A four-pointed twinkle.
    void Sparkle(glm::vec2 c, float r, Color color) {
        Fill(color, c - r, c + r, [=](glm::vec2 p) {
            const glm::vec2 d = glm::abs(p - c) / r;
            // Along an axis the shape reaches the full r, but on the diagonal only r / 4 each way,
            // since sqrt(0.25) + sqrt(0.25) = 1. That makes the thin points.
            return std::sqrt(d.x) + std::sqrt(d.y) <= 1.0f;
        });
    }

    // The caller has to leave room for the whole frame at left and top; nothing is clipped here.
    void CopyInto(Engine::Texture& sheet, int left, int top) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Color& c = pixels_[static_cast<size_t>(y) * w_ + x];
                uint8_t* px = &sheet.rgba[(static_cast<size_t>(top + y) * sheet.width + left + x) * 4];
                // Clamped before scaling, so a value outside 0..1 cannot wrap around in the byte;
                // 0.5 becomes 128.
                const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b), px[3] = 255;
            }
    }

private:
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
    }
    void Blend(int x, int y, Color c, float coverage) {
        Color& d = pixels_[static_cast<size_t>(y) * w_ + x];
        // A dot with alpha 0.45 moves a fully covered pixel 45% of the way to white, and a pixel
        // covered 5/9 only 25%.
        const float a = c.a * coverage;
        d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1.0f};
    }
    int w_, h_;
    // Row by row from the top, which is the order CopyInto reads.
    std::vector<Color> pixels_;
};

// One tier of cake with its frosting and drips.
void Tier(Frame& f, float cx, float y, float width, float height, Color sponge, Color frosting) {
    f.RoundedRect({cx, y}, {width, height}, height * 0.22f, sponge);
    const float top = y - height * 0.5f;
    // The band runs from 0.02 of the height above the sponge to 0.26 below its top, so it hides
    // the sponge's upper edge.
    f.RoundedRect({cx, top + height * 0.12f}, {width, height * 0.28f}, height * 0.14f, frosting);
    // Wider tiers get more drips: 0.58 gives 9 and 0.44 gives 7.
    const int drips = static_cast<int>(width / 0.06f);
    for (int i = 0; i < drips; ++i) {
        const float x = cx - width * 0.5f + (static_cast<float>(i) + 0.5f) * width / static_cast<float>(drips);
        // i * 7 % 3 runs 0, 1, 2 and repeats, for lengths of 0.22, 0.36 and 0.50 of the height.
        // The pattern looks uneven yet is the same in every frame, where random lengths would
        // flicker.
        const float length = height * (0.22f + 0.14f * static_cast<float>((i * 7) % 3));
        f.RoundedRect({x, top + length * 0.5f + height * 0.12f}, {0.03f, length}, 0.015f, frosting);
    }
}

// The clip at time t in [0, 1): the loop closes exactly, so it plays on without a seam.
void PaintCake(Frame& f, float t) {
    const float a = f.aspect(), cx = a * 0.5f;
    f.Gradient({1.0f, 0.80f, 0.88f, 1.0f}, {1.0f, 0.95f, 0.84f, 1.0f});
    // Soft dots drifting up by exactly one row per loop.
    for (int row = -1; row < 6; ++row)
        for (int col = 0; col < 8; ++col) {
            // Row 0 starts at 0.2 and nears 0 as t nears 1, where row -1 started. The extra rows
            // at both ends keep the frame covered throughout.
            const float y = (static_cast<float>(row) + 1.0f - t) * 0.2f + (col % 2) * 0.1f;
            f.Circle({(static_cast<float>(col) + 0.5f) * a / 8.0f, y}, 0.018f, {1.0f, 1.0f, 1.0f, 0.45f});
        }
    f.Ellipse({cx, 0.89f}, {0.40f, 0.065f}, {0.80f, 0.78f, 0.86f, 1.0f});
    f.Ellipse({cx, 0.875f}, {0.38f, 0.055f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Painted from the bottom up; each tier reaches 0.005 into the one below, so no gap shows
    // between them.
    Tier(f, cx, 0.77f, 0.58f, 0.20f, {0.47f, 0.27f, 0.18f, 1.0f}, {1.0f, 0.55f, 0.72f, 1.0f});
    Tier(f, cx, 0.595f, 0.44f, 0.16f, {1.0f, 0.62f, 0.70f, 1.0f}, {1.0f, 0.98f, 0.95f, 1.0f});
    Tier(f, cx, 0.455f, 0.30f, 0.13f, {0.55f, 0.88f, 0.75f, 1.0f}, {1.0f, 0.93f, 0.60f, 1.0f});
    // The cherry bounces twice per loop and squashes as it lands.
    const float bounce = std::abs(std::sin(Tau * t));
    // 0.3 at the landing, and gone once bounce reaches 0.25.
    const float squash = std::max(0.0f, 0.25f - bounce) * 1.2f;
    const float r = 0.05f;
    // The centre sinks with the squash so that the cherry's underside stays on the cake: at
    // landing it is 0.39 - 0.035, and the flattened radius is 0.035 too.
    const glm::vec2 cherry{cx, 0.39f - r * (1.0f - squash) - bounce * 0.12f};
    f.RoundedRect({cherry.x + 0.012f, cherry.y - r - 0.025f}, {0.012f, 0.06f}, 0.006f, {0.30f, 0.55f, 0.20f, 1.0f});
    f.Ellipse(cherry, {r * (1.0f + squash), r * (1.0f - squash)}, {0.88f, 0.10f, 0.20f, 1.0f});
    f.Circle({cherry.x - r * 0.35f, cherry.y - r * 0.35f}, r * 0.25f, {1.0f, 0.70f, 0.75f, 1.0f});
    // Sparkles circle the cake once per loop, twinkling.
    for (int i = 0; i < 6; ++i) {
        const float phase = static_cast<float>(i) / 6.0f;
        const float angle = Tau * (phase + t);
        // Runs from 0.1 to 1, so a sparkle shrinks but never vanishes. Two whole waves per loop
        // keep the seam closed.
        const float twinkle = 0.55f + 0.45f * std::sin(Tau * (2.0f * t + phase));
        // The square frame uses 0.42; the wide one would give 0.56 and is held at 0.46 to stay
        // near the cake.
        const glm::vec2 at{cx + std::cos(angle) * std::min(a * 0.42f, 0.46f), 0.52f + std::sin(angle) * 0.36f};
        f.Sparkle(at, 0.05f * twinkle, {1.0f, 0.86f, 0.25f, 1.0f});
    }
}

bool WriteClip(const std::filesystem::path& dir, const std::string& name, int frameWidth, int frameHeight,
               int columns, int frameCount, float frameRate) {
    // Rounds up, so a partly filled last row still gets space: 16 frames in 4 columns need 4 rows,
    // 17 would need 5.
    const int rows = (frameCount + columns - 1) / columns;
    auto sheet = std::make_shared<Engine::Texture>(frameWidth * columns, frameHeight * rows);
    for (int i = 0; i < frameCount; ++i) {
        Frame frame(frameWidth, frameHeight);
        // The last of 16 frames is at 15/16, not 1, because t = 1 would repeat the first frame and
        // make the loop stutter.
        PaintCake(frame, static_cast<float>(i) / static_cast<float>(frameCount));
        // Frames fill the sheet row by row: frame 6 of 4 columns goes to column 2, row 1, at (320,
        // 160) for the 160 pixel banner.
        frame.CopyInto(*sheet, (i % columns) * frameWidth, (i / columns) * frameHeight);
    }
    const std::string sheetFile = name + ".png";
    if (auto saved = Engine::Screenshot::SavePng(*sheet, dir / sheetFile); !saved) {
        std::fprintf(stderr, "rr-clips: %s\n", saved.error().c_str());
        return false;
    }
    // The descriptor comes from a clip built on the same sheet, so a layout that the clip rejects
    // writes no descriptor.
    auto clip = Engine::VideoClip::FromSheet(sheet, frameWidth, frameHeight, frameCount, frameRate, name);
    if (!clip) {
        std::fprintf(stderr, "rr-clips: %s\n", clip.error().c_str());
        return false;
    }
    std::ofstream((dir / (name + ".json")).string()) << (*clip)->Descriptor(sheetFile).dump(4) << "\n";
    std::printf("wrote %s (%d frames of %dx%d at %g fps)\n", (dir / sheetFile).string().c_str(), frameCount,
                frameWidth, frameHeight, static_cast<double>(frameRate));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a clip that could not be made with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: rr-clips ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Tavik" / "CrossPromo";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second clip is skipped when the first fails. Each has 16 frames at 12 per second, a loop
    // of 1.33 s.
    const bool ok = WriteClip(dir, "BannerClip", 160, 160, 4, 16, 12.0f) &&
                    WriteClip(dir, "InterstitialClip", 400, 300, 4, 16, 12.0f);
    return ok ? 0 : 1;
}
