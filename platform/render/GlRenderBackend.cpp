#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/UiDrawList.h"

namespace Engine {

namespace {

// Software GL (llvmpipe) pays for every pixel, so pixel shaders are kept to a texture read and a mix, or
// nothing at all: lighting and fog are per vertex (directional light, low-poly models, floors cut into
// cells), and untextured draws get their final colour from the vertex shader. Mesh uvs grow upwards while
// textures are stored top row first, hence the flip. The veil (SetVeil, VEIL) is an affine map of the final
// colour, which blending carries through unchanged; it is applied to the colour as the framebuffer would store
// it, clamped, so it needs the pixel shader, and only a veiled frame pays for that.
constexpr const char* SceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uUvTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform float uTwoSided;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // linear a + b*d, times exp2(-(c*d + e*d*d)); (1, 0, 0, 0) is no fog
uniform vec3 uFogColor;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out float vFog;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vec3 n = normalize(uNormalMatrix * aNormal);
    float facing = dot(n, -uLightDir);
    float diffuse = mix(max(facing, 0.0), abs(facing), uTwoSided);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    vColor = vec4(uColor.rgb * aColor.rgb * light, uColor.a * aColor.a);
#ifdef TEXTURED
    vec2 uv = aUv * uUvTransform.xy + uUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
#endif
    float d = distance(world.xyz, uCameraPos);
    float fog = clamp(uFog.x + uFog.y * d, 0.0, 1.0) * exp2(-(uFog.z * d + uFog.w * d * d));
#ifdef TEXTURED
    vFog = fog;
#else
    // Without a texture the final colour is known here; the pixel shader just passes it on.
    vColor.rgb = mix(uFogColor, vColor.rgb, fog);
#endif
}
)";

constexpr const char* SceneFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef VEIL
uniform vec4 uVeil;  // a colour (rgb) laid over the result by an amount (a)
#endif
#ifdef TEXTURED
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    vec3 rgb = mix(uFogColor, c.rgb, vFog);
#ifdef VEIL
    rgb = mix(clamp(rgb, 0.0, 1.0), uVeil.rgb, uVeil.a);
#endif
    fragColor = vec4(rgb, c.a);
}
#elif defined(VEIL)
void main() { fragColor = vec4(mix(clamp(vColor.rgb, 0.0, 1.0), uVeil.rgb, uVeil.a), vColor.a); }
#else
void main() { fragColor = vColor; }
#endif
)";

// The sky is a dome around the camera with its gradient worked out per vertex; pushed to the far plane, it
// only shades the pixels nothing else covered.
constexpr const char* SkyVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;  // without the camera's translation
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec4 uVeil;
out vec3 vColor;
void main() {
    float y = normalize(aPosition).y;
    vColor = y >= 0.0 ? mix(uHorizon, uTop, pow(y, uExponent)) : mix(uHorizon, uBottom, pow(-y, uExponent));
    vColor = mix(clamp(vColor, 0.0, 1.0), uVeil.rgb, uVeil.a);  // the gradient never leaves 0..1: exact
    gl_Position = (uViewProj * vec4(aPosition, 1.0)).xyww;
}
)";

constexpr const char* SkyFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Outlined text (COVERAGE) reads its glyphs' coverage in red and its outline's in green, and puts the text
// colour over the outline colour in the one pass.
constexpr const char* UiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
#ifdef COVERAGE
out vec4 vOutline;
#endif
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
#ifdef COVERAGE
    vOutline = aOutline;
#endif
}
)";

constexpr const char* UiFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
#ifdef COVERAGE
in vec4 vOutline;
#endif
void main() {
#if defined(COVERAGE)
    vec2 coverage = texture(uTexture, vUv).rg;
    float glyph = coverage.r * vColor.a;
    float edge = coverage.g * vOutline.a * (1.0 - glyph);
    float alpha = glyph + edge;
    fragColor = vec4((vColor.rgb * glyph + vOutline.rgb * edge) / max(alpha, 1.0 / 255.0), alpha);
#elif defined(TEXTURED)
    fragColor = texture(uTexture, vUv) * vColor;
#else
    fragColor = vColor;
#endif
}
)";

Result<GLuint> Compile(GLenum type, const char* source, const char* defines) {
    GLuint shader = glCreateShader(type);
    const char* parts[] = {"#version 330 core\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        return Result<GLuint>::Fail(std::string("shader compile failed: ") + log);
    }
    return Result<GLuint>::Ok(shader);
}

Result<GLuint> Link(const char* vertex, const char* fragment, const char* defines) {
    auto vs = Compile(GL_VERTEX_SHADER, vertex, defines);
    if (!vs) return vs;
    auto fs = Compile(GL_FRAGMENT_SHADER, fragment, defines);
    if (!fs) {
        glDeleteShader(vs.value());
        return fs;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs.value());
    glAttachShader(program, fs.value());
    glLinkProgram(program);
    // Detached as well as deleted, so the driver frees the compiled stages: the program keeps its own.
    glDetachShader(program, vs.value());
    glDetachShader(program, fs.value());
    glDeleteShader(vs.value());
    glDeleteShader(fs.value());
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return Result<GLuint>::Fail(std::string("shader link failed: ") + log);
    }
    return Result<GLuint>::Ok(program);
}

void SetUpSceneVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, color)));
}

// Fog as the shader's (a, b, c, e) terms.
glm::vec4 FogTerms(const SceneLighting& l) {
    constexpr float Log2e = 1.4426950408889634f;
    if (!l.fog) return {1.0f, 0.0f, 0.0f, 0.0f};
    switch (l.fogMode) {
        case FogMode::Linear: {
            const float span = std::max(l.fogEnd - l.fogStart, 1e-4f);
            return {l.fogEnd / span, -1.0f / span, 0.0f, 0.0f};
        }
        case FogMode::Exponential:
            return {1.0f, 0.0f, l.fogDensity * Log2e, 0.0f};
        case FogMode::ExponentialSquared:
            return {1.0f, 0.0f, 0.0f, l.fogDensity * l.fogDensity * Log2e};
    }
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

void ReadPixelsTopDown(int width, int height, Texture& out, bool opaque) {
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<uint8_t> rows(out.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * stride,
                    rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
    if (opaque)
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    out.MarkChanged();
}

// Whether a triangle's texture is drawn smaller than a texel per pixel along either screen axis, the case
// where mipmaps change the picture (GL samples the base level alone otherwise).
bool UiTriangleShrinksTexture(const UiVertex* v, const Texture& texture) {
    const glm::vec2 texels(static_cast<float>(texture.width), static_cast<float>(texture.height));
    const glm::mat2 screen(v[1].position - v[0].position, v[2].position - v[0].position);
    const glm::mat2 uv((v[1].uv - v[0].uv) * texels, (v[2].uv - v[0].uv) * texels);
    const float det = glm::determinant(screen);
    if (std::abs(det) < 1e-6f) return false;  // covers no pixels
    const glm::mat2 texelsPerPixel = uv * glm::inverse(screen);
    constexpr float Slack = 1.01f;  // rounding in the layout's pixel snapping
    return glm::length(texelsPerPixel[0]) > Slack || glm::length(texelsPerPixel[1]) > Slack;
}

}  // namespace

GlRenderBackend::GlRenderBackend(PresentFn present) : present_(std::move(present)) {}

Result<std::unique_ptr<GlRenderBackend>> GlRenderBackend::Create(PresentFn present) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(std::move(present)));
    if (Status s = backend->Init(); !s) return Result<std::unique_ptr<GlRenderBackend>>::Fail(s.error());
    return Result<std::unique_ptr<GlRenderBackend>>::Ok(std::move(backend));
}

std::string GlRenderBackend::name() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (renderer ? renderer : "?");
}

Status GlRenderBackend::Init() {
    if (epoxy_gl_version() < 33)
        return Status::Fail("OpenGL 3.3 is needed, the context offers " +
                            std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10));
    auto at = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    constexpr const char* Textured = "#define TEXTURED 1\n";
    for (int kind = 0; kind < 4; ++kind) {
        const char* defines[] = {"", Textured, "#define VEIL 1\n", "#define VEIL 1\n#define TEXTURED 1\n"};
        auto scene = Link(SceneVertexShader, SceneFragmentShader, defines[kind]);
        if (!scene) return Status::Fail(scene.error());
        SceneProgram& sp = scene_[kind];
        sp.id = scene.value();
        sp.model = at(sp.id, "uModel");
        sp.viewProj = at(sp.id, "uViewProj");
        sp.normalMatrix = at(sp.id, "uNormalMatrix");
        sp.color = at(sp.id, "uColor");
        sp.uvTransform = at(sp.id, "uUvTransform");
        sp.lightDir = at(sp.id, "uLightDir");
        sp.lightColor = at(sp.id, "uLightColor");
        sp.ambient = at(sp.id, "uAmbient");
        sp.lit = at(sp.id, "uLit");
        sp.twoSided = at(sp.id, "uTwoSided");
        sp.cameraPos = at(sp.id, "uCameraPos");
        sp.fogColor = at(sp.id, "uFogColor");
        sp.fog = at(sp.id, "uFog");
        sp.veil = at(sp.id, "uVeil");
        sp.tex = at(sp.id, "uTexture");
    }
    for (int kind = 0; kind < 3; ++kind) {
        const char* defines[] = {"", Textured, "#define COVERAGE 1\n"};
        auto ui = Link(UiVertexShader, UiFragmentShader, defines[kind]);
        if (!ui) return Status::Fail(ui.error());
        ui_[kind].id = ui.value();
        ui_[kind].screen = at(ui_[kind].id, "uScreen");
        ui_[kind].tex = at(ui_[kind].id, "uTexture");
    }
    auto sky = Link(SkyVertexShader, SkyFragmentShader, "");
    if (!sky) return Status::Fail(sky.error());
    sky_.id = sky.value();
    sky_.viewProj = at(sky_.id, "uViewProj");
    sky_.top = at(sky_.id, "uTop");
    sky_.horizon = at(sky_.id, "uHorizon");
    sky_.bottom = at(sky_.id, "uBottom");
    sky_.exponent = at(sky_.id, "uExponent");
    sky_.veil = at(sky_.id, "uVeil");
    // Every program is linked, so the compiler's own state can go: Mesa otherwise keeps some 5 MiB of it for
    // the context's lifetime. A later compile, should one come, brings it back.
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    SetUpSceneVertexLayout();

    glGenSamplers(1, &baseLevelSampler_);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(baseLevelSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const auto uiStride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, outline)));

    // The dome: a coarse sphere is plenty, since the gradient only depends on height.
    skyDome_ = Primitives::Sphere(1.0f, 24, 16);
    glBindVertexArray(0);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind clockwise, as seen in the left-handed world
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return Status::Fail("OpenGL error during set-up: " + std::to_string(e));
    return Status::Ok();
}

GlRenderBackend::~GlRenderBackend() {
    for (auto& [ptr, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [ptr, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [size, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &white_);
    glDeleteSamplers(1, &baseLevelSampler_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    for (const SceneProgram& p : scene_) glDeleteProgram(p.id);
    for (const UiProgram& p : ui_) glDeleteProgram(p.id);
    glDeleteProgram(sky_.id);
}

const GlRenderBackend::GpuMesh& GlRenderBackend::MeshFor(const MeshPtr& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    if (g.owner.expired() || g.owner.lock() != mesh) {
        // A new mesh, or a freed one's address reused: upload afresh.
        g.owner = mesh;
        g.version = 0;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        SetUpSceneVertexLayout();
    }
    if (g.version != mesh->version) {
        // Geometry that was dropped comes from the mesh's source now.
        mesh->LoadVertices();
        std::vector<RenderVertex> vertices(mesh->positions.size());
        const glm::u8vec4 white{255, 255, 255, 255};
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = {mesh->positions[i],
                           i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0),
                           i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0),
                           i < mesh->colors.size() ? ToBytes(mesh->colors[i]) : white};
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RenderVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        g.version = mesh->version;
        // The GPU has the geometry now; a mesh only drawn keeps no second copy.
        if (!mesh->readable) mesh->DropVertices();
    }
    return g;
}

uint32_t GlRenderBackend::TextureFor(const TexturePtr& texture, bool mipmaps) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    auto found = textures_.find(texture.get());
    if (found != textures_.end() && (found->second.owner.expired() || found->second.owner.lock() != texture)) {
        // A freed texture's address reused: upload afresh.
        found->second.owner = texture;
        found->second.version = 0;
    }
    if (found != textures_.end() && found->second.id && found->second.version == texture->version) {
        found->second.lastUse = frames_;
        if (mipmaps && !found->second.mipmapped) BuildMipmaps(found->second, *texture);
        return found->second.id;
    }
    // Pixels that were dropped or never made come from the texture's source now.
    if (!texture->LoadPixels()) return found != textures_.end() && found->second.id ? found->second.id : white_;
    GpuTexture& g = found != textures_.end() ? found->second : textures_[texture.get()];
    g.owner = texture;
    g.lastUse = frames_;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    const GLint filter = texture->filterLinear ? GL_LINEAR : GL_NEAREST;
    // The base level alone until a draw shrinks the texture (BuildMipmaps); set before the upload, so the
    // driver allocates no chain for it. One drawn shrunk names its chain before the upload instead: the
    // driver then allocates base and chain in one go, rather than the base now and all of it again (with a
    // copy of the base) when the chain is generated.
    g.mipmapped = false;
    const bool chain = mipmaps && texture->filterLinear;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, chain ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (g.width == texture->width && g.height == texture->height && g.version != 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width, texture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = texture->version;
    g.width = texture->width;
    g.height = texture->height;
    texture->gpuHandle = g.id;
    texture->gpuVersion = g.version;
    // The GPU has the picture now; a texture only drawn keeps no second copy. Dropped before the chain is
    // generated (from the GPU's base level), so the decoded pixels and the chain are not held at once.
    if (!texture->readable) texture->DropPixels();
    if (mipmaps) BuildMipmaps(g, *texture);
    return g.id;
}

void GlRenderBackend::MakeResident(const TexturePtr& texture, bool mipmaps) {
    TextureFor(texture, mipmaps);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderBackend::BuildMipmaps(GpuTexture& g, const Texture& texture) {
    // Linear textures get mipmaps where a draw shrinks them: a sign or a label seen small from afar would
    // otherwise shimmer as the camera moves. Interface pictures drawn at a texel per pixel or larger only
    // ever sample the base level, so they are spared the chain (a third more memory).
    if (!texture.filterLinear) return;
    glBindTexture(GL_TEXTURE_2D, g.id);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    g.mipmapped = true;
}

const GlRenderBackend::Target& GlRenderBackend::TargetFor(int width, int height) {
    Target& t = targets_[{width, height}];
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render texture {}x{}: framebuffer incomplete", width, height);
    }
    return t;
}

void GlRenderBackend::ReleaseFreed() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture its source can make again leaves the GPU once it has gone unseen for a while (the
        // clothing pictures of a concept no longer on stage); it comes back on its next draw.
        const TexturePtr owner = it->second.owner.lock();
        const bool idle = owner && owner->pixelSource && !owner->hasPixels() &&
                          frames_ - it->second.lastUse > IdleFramesBeforeRelease;
        if (!owner || idle) {
            if (owner) owner->gpuHandle = 0;
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderBackend::BeginFrame(int width, int height) {
    frameWidth_ = std::max(width, 1);
    frameHeight_ = std::max(height, 1);
    if (++frames_ % 300 == 0) {
        ReleaseFreed();
#if defined(__GLIBC__)
        // Pictures, texts and the driver's copies come and go in sizes that leave free pages inside the heap;
        // hand them back, or the resident set only ever grows over a long session.
        malloc_trim(0);
#endif
    }
    stats_ = {};
    veil_ = Color::Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth_, frameHeight_);
}

bool GlRenderBackend::SetVeil(const Color& veil) {
    veil_ = veil;
    return true;
}

Color GlRenderBackend::Veiled(const Color& c) const {
    const float k = std::clamp(veil_.a, 0.0f, 1.0f);
    auto over = [k](float under, float veil) {
        under = std::clamp(under, 0.0f, 1.0f);
        return under + (veil - under) * k;
    };
    return {over(c.r, veil_.r), over(c.g, veil_.g), over(c.b, veil_.b), c.a};
}

void GlRenderBackend::ClearFrame(const Color& color) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color c = Veiled(color);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::SetViewUniforms(const SceneProgram& p, const CameraView& v,
                                      const SceneLighting& lighting) {
    glUseProgram(p.id);
    if (p.veil >= 0) glUniform4f(p.veil, veil_.r, veil_.g, veil_.b, std::clamp(veil_.a, 0.0f, 1.0f));
    glUniform1i(p.tex, 0);
    const glm::mat4 viewProj = v.projection * v.view;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.lightDir, 1, glm::value_ptr(lighting.lightDirection));
    glUniform3f(p.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    glUniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(v.position));
    glUniform3f(p.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
}

void GlRenderBackend::DrawItems(const RenderQueue& queue, size_t begin, size_t end, const glm::vec4& fog,
                                bool veiled) {
    const auto& items = queue.items();
    const glm::vec4 noFog{1.0f, 0.0f, 0.0f, 0.0f};
    int program = -1;
    uint32_t boundVao = 0;
    uint32_t boundTexture = 0;
    int cull = -1;
    for (size_t i = begin; i < end; ++i) {
        const DrawItem& d = items[i];
        if (d.indexCount == 0) continue;
        uint32_t vao = dynamicVao_;
        if (d.mesh) vao = MeshFor(d.mesh).vao;
        const bool textured = d.texture != nullptr;
        const uint32_t texture = textured ? TextureFor(d.texture, true) : 0;  // binds it when it uploads
        if (int want = (textured ? 1 : 0) + (veiled ? 2 : 0); want != program) {
            glUseProgram(scene_[want].id);
            program = want;
        }
        const SceneProgram& p = scene_[program];
        if (vao != boundVao) {
            glBindVertexArray(vao);
            boundVao = vao;
        }
        if (textured && texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (int want = d.doubleSided ? 0 : 1; want != cull) {
            if (want)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            cull = want;
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform4fv(p.uvTransform, 1, glm::value_ptr(d.uvTransform));
        glUniform1f(p.lit, d.lit ? 1.0f : 0.0f);
        glUniform1f(p.twoSided, d.doubleSided ? 1.0f : 0.0f);
        glUniform4fv(p.fog, 1, glm::value_ptr(d.fog ? fog : noFog));
        ++stats_.draws;
        stats_.triangles += d.indexCount / 3;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(d.indexStart) * sizeof(uint32_t)));
    }
}

void GlRenderBackend::DrawSky(const RenderQueue& queue, const SceneLighting& lighting, const Color& veil) {
    const Material& sky = *lighting.skybox;
    const CameraView& v = queue.view();
    // Centred on the camera: drop the translation so the dome never gets nearer.
    const glm::mat4 viewProj = v.projection * glm::mat4(glm::mat3(v.view));
    glUseProgram(sky_.id);
    glUniformMatrix4fv(sky_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(sky_.top, sky.skyTopColor.r, sky.skyTopColor.g, sky.skyTopColor.b);
    glUniform3f(sky_.horizon, sky.skyHorizonColor.r, sky.skyHorizonColor.g, sky.skyHorizonColor.b);
    glUniform3f(sky_.bottom, sky.skyBottomColor.r, sky.skyBottomColor.g, sky.skyBottomColor.b);
    glUniform1f(sky_.exponent, std::max(sky.skyExponent, 0.01f));
    glUniform4f(sky_.veil, veil.r, veil.g, veil.b, std::clamp(veil.a, 0.0f, 1.0f));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(MeshFor(skyDome_).vao);
    ++stats_.draws;
    stats_.triangles += static_cast<int64_t>(skyDome_->indices.size() / 3);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyDome_->indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::DrawView(const RenderQueue& queue, const SceneLighting& lighting,
                               RenderTexture* target) {
    const CameraView& v = queue.view();
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFor(target->width(), target->height()).fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    // Clears ignore the viewport; a camera covering part of the target needs the scissor to keep them in.
    const int targetW = target ? target->width() : frameWidth_,
              targetH = target ? target->height() : frameHeight_;
    const bool partial = v.viewport != glm::ivec4(0, 0, targetW, targetH);
    if (partial) {
        glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
        glEnable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    // With a sky every pixel gets drawn anyway, so the colour buffer needs no clearing.
    const bool sky = v.clearFlags == CameraClearFlags::Skybox && lighting.skybox;
    if (v.clearFlags == CameraClearFlags::SolidColor || (v.clearFlags == CameraClearFlags::Skybox && !sky))
        clear |= GL_COLOR_BUFFER_BIT;
    if (v.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    // The veil is the window's: pictures drawn into a target are left as they are.
    const bool veiled = !target && veil_.a > 0.0f;
    const Color background = veiled ? Veiled(v.background) : v.background;
    glClearColor(background.r, background.g, background.b, background.a);
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const SceneProgram& p : scene_) SetViewUniforms(p, v, lighting);
    const glm::vec4 fog = FogTerms(lighting);

    const auto& dynV = queue.dynamicVertices();
    const auto& dynI = queue.dynamicIndices();
    if (!dynI.empty()) {
        glBindVertexArray(dynamicVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynV.size() * sizeof(RenderVertex)),
                     dynV.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynI.size() * sizeof(uint32_t)),
                     dynI.data(), GL_STREAM_DRAW);
    }

    const size_t opaque = queue.opaqueCount();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(queue, 0, opaque, fog, veiled);
    // The sky goes behind what is already drawn, so it only shades the pixels left uncovered.
    if (sky) DrawSky(queue, lighting, veiled ? veil_ : Color::Clear());
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawItems(queue, opaque, queue.items().size(), fog, veiled);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);

    if (target) {
        ReadPixelsTopDown(target->width(), target->height(), *target->texture(), false);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frameWidth_, frameHeight_);
    }
}

void GlRenderBackend::DrawUi(const UiDrawList& list, int width, int height) {
    size_t total = 0;
    for (const auto& b : list.batches) total += b.vertices.size();
    if (total == 0) return;
    std::vector<UiVertex> vertices;
    vertices.reserve(total);
    for (const auto& b : list.batches) vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    for (const UiProgram& p : ui_) {
        glUseProgram(p.id);
        glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(p.tex, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    GLint first = 0;
    int program = -1;
    for (const auto& b : list.batches) {
        if (b.vertices.empty()) continue;
        const int want = !b.texture ? 0 : b.use == UiTextureUse::TextCoverage ? 2 : 1;
        if (want != program) {
            glUseProgram(ui_[want].id);
            program = want;
        }
        const bool mipmapped = b.texture && b.texture->filterLinear;
        // A texture uploaded now that some of the batch draws shrunk gets its chain with the upload: the
        // base level alone, and the whole chain again a moment later, would be held at once.
        bool chain = false;
        if (mipmapped) {
            const auto uploaded = textures_.find(b.texture.get());
            if (uploaded == textures_.end() || !uploaded->second.id ||
                uploaded->second.version != b.texture->version)
                for (size_t i = 0; i + 2 < b.vertices.size() && !chain; i += 3)
                    chain = UiTriangleShrinksTexture(&b.vertices[i], *b.texture);
        }
        if (b.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture, chain));
        stats_.triangles += static_cast<int64_t>(b.vertices.size() / 3);
        for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            const glm::vec2 e1 = b.vertices[i + 1].position - b.vertices[i].position;
            const glm::vec2 e2 = b.vertices[i + 2].position - b.vertices[i].position;
            stats_.uiPixels += 0.5 * std::abs(static_cast<double>(e1.x * e2.y - e1.y * e2.x));
        }
        // Mipmapped sampling is by far the rasteriser's dearest step here, and at a texel per pixel or
        // larger it reads nothing but the base level: such runs of triangles sample it directly. Only
        // shrunken ones keep the mipmaps.
        size_t start = 0;
        while (start < b.vertices.size()) {
            const bool shrunk = mipmapped && UiTriangleShrinksTexture(&b.vertices[start], *b.texture);
            size_t end = start + 3;
            while (end + 2 < b.vertices.size() &&
                   (mipmapped && UiTriangleShrinksTexture(&b.vertices[end], *b.texture)) == shrunk)
                end += 3;
            end = std::min(end, b.vertices.size());
            if (shrunk) glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture, true));
            glBindSampler(0, mipmapped && !shrunk ? baseLevelSampler_ : 0);
            ++stats_.draws;
            ++stats_.uiDraws;
            glDrawArrays(GL_TRIANGLES, first + static_cast<GLint>(start), static_cast<GLsizei>(end - start));
            start = end;
        }
        first += static_cast<GLint>(b.vertices.size());
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

TexturePtr GlRenderBackend::ReadFrame() {
    auto t = std::make_shared<Texture>();
    t->name = "frame";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    ReadPixelsTopDown(frameWidth_, frameHeight_, *t, true);
    return t;
}

void GlRenderBackend::Present() {
    if (present_) present_();
    if (mipmapsWarmed_ < 4 && frames_ >= 3) WarmMipmapGeneration();
}

// A software driver compiles its mipmap generation the first time it is asked for it, and again for each
// kind of size it tells apart (sides a power of two or not): a pause of tens of milliseconds, up to a tenth
// of a second or more, in whatever frame first shrinks such a picture (the loading bar's first, the game
// scene's first). Asked for each on a tiny texture, one a frame from the third on, once the first scene the
// player sees is up, they are ready long before.
void GlRenderBackend::WarmMipmapGeneration() {
    constexpr int Sizes[4][2] = {{4, 4}, {6, 6}, {4, 6}, {6, 4}};
    const int width = Sizes[mipmapsWarmed_][0], height = Sizes[mipmapsWarmed_][1];
    ++mipmapsWarmed_;
    const std::array<uint8_t, 6 * 6 * 4> pixels{};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &id);
}

void GlRenderBackend::Finish() {
    glFinish();
}

}  // namespace Engine
