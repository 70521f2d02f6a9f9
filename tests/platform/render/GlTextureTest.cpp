#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/app/Screen.h"
#include "platform/app/Window.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiDrawList.h"

namespace Engine {
namespace {

// Real GL: these run under Xvfb (the e2e.gl_textures entry) and skip where there is no display.
class GlTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        if (Status s = window.Open(64, 64, "GlTextureTest"); !s) GTEST_SKIP() << s.error();
        auto made = window.CreateRenderBackend();
        ASSERT_TRUE(made) << made.error();
        backend.reset(static_cast<GlRenderBackend*>(made.value().release()));
    }
    void TearDown() override {
        backend.reset();
        window.Close();
        Screen::SetSize(oldWidth, oldHeight);
    }

    // Draws the texture over the whole 64 x 64 frame and reads back the middle pixel.
    glm::ivec4 Draw(const TexturePtr& texture) {
        backend->BeginFrame(64, 64);
        backend->ClearFrame(Color(0.0f, 0.0f, 0.0f, 1.0f));
        UiDrawList list;
        UiBatch batch;
        batch.texture = texture;
        const glm::vec4 white(1.0f);
        const UiVertex a{{0, 0}, {0, 0}, white}, b{{64, 0}, {1, 0}, white}, c{{64, 64}, {1, 1}, white},
            d{{0, 64}, {0, 1}, white};
        batch.vertices = {a, b, c, a, c, d};
        list.batches.push_back(batch);
        backend->DrawUi(list, 64, 64);
        TexturePtr frame = backend->ReadFrame();
        const uint8_t* p = &frame->rgba[(32 * 64 + 32) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // A 4 x 4 texture of one colour whose pixels come from a source that counts its calls.
    static TexturePtr Deferred(uint8_t red, std::shared_ptr<int> calls, bool succeeds = true) {
        return Texture::Deferred(4, 4, "deferred", [red, calls, succeeds](Texture& t) {
            ++*calls;
            if (!succeeds) return false;
            t.rgba.assign(4 * 4 * 4, 255);
            for (size_t i = 0; i < t.rgba.size(); i += 4) t.rgba[i + 1] = t.rgba[i + 2] = red;
            return true;
        });
    }

    int oldWidth = Screen::width(), oldHeight = Screen::height();
    Window window;
    std::unique_ptr<GlRenderBackend> backend;
};

TEST_F(GlTextureTest, DeferredPixelsAreMadeOnFirstDrawAndLiveOnTheGpuAlone) {
    auto calls = std::make_shared<int>(0);
    TexturePtr texture = Deferred(40, calls);
    EXPECT_EQ(*calls, 0) << "nothing is made before it is drawn";
    EXPECT_EQ(Draw(texture), glm::ivec4(255, 40, 40, 255));
    EXPECT_EQ(*calls, 1);
    EXPECT_FALSE(texture->hasPixels()) << "the CPU copy goes once uploaded";
    EXPECT_EQ(Draw(texture), glm::ivec4(255, 40, 40, 255)) << "drawn from the GPU copy";
    EXPECT_EQ(*calls, 1);

    // Changed pixels reach the GPU again, and a readable texture keeps its own.
    texture->readable = true;
    texture->rgba.assign(4 * 4 * 4, 255);
    texture->MarkChanged();
    EXPECT_EQ(Draw(texture), glm::ivec4(255, 255, 255, 255));
    EXPECT_TRUE(texture->hasPixels());
}

TEST_F(GlTextureTest, AnIdleRemakeableTextureLeavesTheGpuAndComesBack) {
    auto calls = std::make_shared<int>(0);
    TexturePtr idle = Deferred(90, calls);
    TexturePtr kept = std::make_shared<Texture>(4, 4);  // pixels of its own: nothing to make them again from
    std::fill(kept->rgba.begin(), kept->rgba.end(), uint8_t{255});
    kept->readable = false;
    Draw(idle);
    Draw(kept);
    const size_t uploaded = backend->uploadedTextureCount();
    for (int64_t i = 0; i < GlRenderBackend::IdleFramesBeforeRelease + 300; ++i) backend->BeginFrame(64, 64);
    EXPECT_EQ(backend->uploadedTextureCount(), uploaded - 1) << "only the remakeable one is let go";
    EXPECT_EQ(Draw(kept), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(Draw(idle), glm::ivec4(255, 90, 90, 255));
    EXPECT_EQ(*calls, 2) << "made again for its next draw";
}

// The GPU's shrinking filter of an uploaded texture: whether its mipmaps were made.
GLint MinFilter(const Texture& texture) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return filter;
}

TEST_F(GlTextureTest, AResidentTextureIsUploadedBeforeItsFirstDrawAndIdlesLikeADrawnOne) {
    auto calls = std::make_shared<int>(0);
    TexturePtr shrunk = Deferred(60, calls);
    TexturePtr full = Deferred(120, calls);
    const size_t before = backend->uploadedTextureCount();
    backend->MakeResident(shrunk, true);
    backend->MakeResident(full, false);
    EXPECT_EQ(*calls, 2);
    EXPECT_EQ(backend->uploadedTextureCount(), before + 2);
    EXPECT_FALSE(shrunk->hasPixels()) << "a draw-only texture keeps no CPU copy, as after a draw";
    EXPECT_EQ(MinFilter(*shrunk), GL_LINEAR_MIPMAP_LINEAR) << "made with the mipmaps its draws will sample";
    // The chain is made on the GPU after the CPU copy went: its smallest level is still the picture.
    uint8_t smallest[4] = {};
    glBindTexture(GL_TEXTURE_2D, shrunk->gpuHandle);
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, smallest);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(glm::ivec4(smallest[0], smallest[1], smallest[2], smallest[3]), glm::ivec4(255, 60, 60, 255));
    EXPECT_EQ(MinFilter(*full), GL_LINEAR) << "no chain where none was asked for";
    EXPECT_EQ(Draw(shrunk), glm::ivec4(255, 60, 60, 255));
    EXPECT_EQ(*calls, 2) << "the first draw finds it on the GPU";

    // Drawn or not, each leaves the GPU once unseen for long enough, and comes back when next drawn.
    for (int64_t i = 0; i < GlRenderBackend::IdleFramesBeforeRelease + 300; ++i) backend->BeginFrame(64, 64);
    EXPECT_EQ(backend->uploadedTextureCount(), before);
    EXPECT_EQ(Draw(full), glm::ivec4(255, 120, 120, 255));
    EXPECT_EQ(*calls, 3);
}

TEST_F(GlTextureTest, ASourceThatFailsDrawsPlainWhite) {
    auto calls = std::make_shared<int>(0);
    EXPECT_EQ(Draw(Deferred(0, calls, false)), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(*calls, 1);
}

// Each backend lets the shader compiler go once its programs are linked; a second one on the same context
// compiles its own programs again and draws with them.
TEST_F(GlTextureTest, ABackendMadeAfterAnotherLetTheCompilerGoCompilesAndDraws) {
    auto again = window.CreateRenderBackend();
    ASSERT_TRUE(again) << again.error();
    backend.reset(static_cast<GlRenderBackend*>(again.value().release()));
    auto calls = std::make_shared<int>(0);
    EXPECT_EQ(Draw(Deferred(90, calls)), glm::ivec4(255, 90, 90, 255));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The veil must look like the dim it stands for, blended over the finished scene: over the sky, the clear,
// lit and fogged solids (lit brighter than white in places, which the frame stores as white) and a blended
// picture alike, to a level of rounding; and leave pictures drawn into a target alone.
TEST_F(GlTextureTest, TheVeilLooksLikeTheDimBlendedOverTheScene) {
    const Color dim(0.12f, 0.1f, 0.3f, 0.6f);
    SceneLighting lighting;
    lighting.lightColor = Color(1.6f, 1.3f, 1.1f);
    lighting.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    lighting.fog = true;
    lighting.fogColor = Color(0.7f, 0.5f, 0.9f);
    lighting.fogDensity = 0.08f;
    lighting.skybox = Material::CreateSky(Color(0.2f, 0.4f, 0.9f), Color(0.9f, 0.9f, 1.0f), Color(0.3f, 0.2f, 0.1f));
    auto picture = std::make_shared<Texture>(2, 2);
    for (size_t i = 0; i < picture->rgba.size(); i += 4) {
        picture->rgba[i] = static_cast<uint8_t>(60 * i);
        picture->rgba[i + 1] = 200;
        picture->rgba[i + 2] = 90;
        picture->rgba[i + 3] = 170;
    }
    const MaterialPtr solid = Material::Create("Solid", Color(0.95f, 0.8f, 0.3f));
    const MaterialPtr glass = Material::Create("Glass", Color(1.0f, 1.0f, 1.0f, 0.5f), MaterialShader::Unlit);
    glass->mainTexture = picture;
    const MeshPtr ball = Primitives::Sphere(1.2f, 24, 16);
    auto queueFor = [&](CameraClearFlags clear) {
        CameraView view = CameraView::Looking({0.0f, 1.0f, -4.0f}, glm::quat(1, 0, 0, 0), 60.0f, 64, 64);
        view.clearFlags = clear;
        view.background = Color(0.8f, 0.6f, 0.1f, 1.0f);
        RenderQueue queue(view);
        queue.AddMesh(ball, ball->GetSubMesh(0), *solid, glm::mat4(1.0f), 0, nullptr);
        const size_t first = queue.dynamicIndexCount();
        PushWorldQuad(queue, glm::translate(glm::mat4(1.0f), glm::vec3(0.6f, 0.6f, -1.0f)), {1.5f, 1.5f},
                      {0.5f, 0.5f}, {0, 0, 1, 1}, Color::White());
        queue.FinishDynamic(first, glass.get(), {0.6f, 0.6f, -1.0f}, 0, nullptr).texture = picture;
        queue.Sort();
        return queue;
    };
    const glm::vec4 d(dim.r, dim.g, dim.b, dim.a);
    UiDrawList dimList;
    dimList.batches.push_back(UiBatch{nullptr, {{{0, 0}, {0, 0}, d}, {{64, 0}, {0, 0}, d}, {{64, 64}, {0, 0}, d},
                                               {{0, 0}, {0, 0}, d}, {{64, 64}, {0, 0}, d}, {{0, 64}, {0, 0}, d}}});
    for (CameraClearFlags clear : {CameraClearFlags::Skybox, CameraClearFlags::SolidColor}) {
        auto frame = [&](bool veiled) {
            backend->BeginFrame(64, 64);
            if (veiled) {
                EXPECT_TRUE(backend->SetVeil(dim));
            }
            backend->ClearFrame(Color::Black());
            backend->DrawView(queueFor(clear), lighting, nullptr);
            if (!veiled) backend->DrawUi(dimList, 64, 64);
            return backend->ReadFrame();
        };
        const TexturePtr blended = frame(false), veiled = frame(true);
        ASSERT_EQ(blended->rgba.size(), veiled->rgba.size());
        int worst = 0;
        for (size_t i = 0; i < blended->rgba.size(); ++i)
            worst = std::max(worst, std::abs(int{blended->rgba[i]} - int{veiled->rgba[i]}));
        EXPECT_LE(worst, 2) << "clear flags " << static_cast<int>(clear);
    }
    // Into a target, the veil stays off.
    auto shot = [&](bool veiled) {
        backend->BeginFrame(64, 64);
        if (veiled) backend->SetVeil(dim);
        RenderTexture target(64, 64);
        backend->DrawView(queueFor(CameraClearFlags::SolidColor), lighting, &target);
        return target.texture()->rgba;
    };
    EXPECT_EQ(shot(true), shot(false));
    // And BeginFrame lifts it.
    backend->BeginFrame(64, 64);
    backend->SetVeil(dim);
    backend->BeginFrame(64, 64);
    backend->ClearFrame(Color::Black());
    const TexturePtr cleared = backend->ReadFrame();
    EXPECT_EQ(cleared->rgba[0], 0);
    EXPECT_EQ(cleared->rgba[2], 0);
}

}  // namespace
}  // namespace Engine
