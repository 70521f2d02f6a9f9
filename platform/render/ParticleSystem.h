#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"

namespace Engine {

// A value picked uniformly between min and max for each particle; one number means a constant.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: implicit, like assigning a constant
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Lerp(float t) const { return min + (max - min) * t; }
};

// A colour picked between two colours for each particle.
struct ColorMinMax {
    Color min = Color::White();
    Color max = Color::White();
    constexpr ColorMinMax() = default;
    constexpr ColorMinMax(Color c) : min(c), max(c) {}  // NOLINT: implicit on purpose
    constexpr ColorMinMax(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.1f;
};

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    glm::vec3 rotation3D{0.0f};  // degrees; only z counts for camera-facing particles
    glm::vec3 angularVelocity3D{0.0f};
    float startSize = 1.0f;
    Color startColor = Color::White();
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Sphere, Hemisphere, Box, Circle };
enum class ParticleSystemRenderMode { Billboard, Mesh };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// Particles with burst and continuous emission. The simulation runs in Update, so it works headless; drawing
// is camera-facing quads (or quads turned by a 3D rotation, for confetti) or small meshes, with the first
// material (unlit white and blended when there is none). Shapes emit along the object's +Y.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMax startDelay = 0.0f;
        MinMax startLifetime = 5.0f;
        MinMax startSpeed = 5.0f;
        MinMax startSize = 1.0f;
        ColorMinMax startColor;
        float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
        bool startRotation3D = false;
        MinMax startRotation = 0.0f;   // degrees about the view axis, when not 3D
        MinMax startRotationX = 0.0f;  // degrees, when 3D
        MinMax startRotationY = 0.0f;
        MinMax startRotationZ = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.0f;  // cone spread, degrees
        float radius = 1.0f;
        glm::vec3 boxSize{1.0f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::White();  // multiplies the start colour, blended over each particle's life
        Color end = Color::White();
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 1.0f;
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMax x = 0.0f;  // degrees per second
        MinMax y = 0.0f;
        MinMax z = 0.0f;
    };
    struct RendererModule {
        ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
        MeshPtr mesh;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    RendererModule renderer;
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    void Clear();
    void Emit(int count);
    // Advances by `deltaTime` seconds as a frame would.
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;
    void CollectDraws(RenderQueue& queue) override;

private:
    float Random01();
    void Spawn();
    void EmitBetween(float from, float to);
    void Age(float deltaTime);
    glm::vec3 ParticleWorldPosition(const Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool seeded_ = false;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    float rateCarry_ = 0.0f;
    uint64_t rng_ = 0;
};

}  // namespace Engine
