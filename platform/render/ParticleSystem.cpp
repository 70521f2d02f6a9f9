/*
 * Simulates particles on the CPU and turns them into world-space triangles. Update passes the
 * frame time to Simulate, which ages the living particles and then walks the emission clock
 * through EmitBetween, Emit and Spawn. Those steps share particles_, whose order is not stable,
 * and rng_, which has to be seeded before the first Spawn. CollectDraws changes none of this
 * state: it reads the particles and appends their geometry to the queue's dynamic buffers as a
 * single draw item.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/RenderQueue.h"

namespace Engine {

namespace {

constexpr float Gravity = 9.81f;

// The draw item is given this material's address, so it has to outlive CollectDraws; a
// function-local static does.
const Material& DefaultParticleMaterial() {
    static const Material material = [] {
        Material m("Default-Particle", Color::White(), MaterialShader::Unlit);
        m.blendMode = BlendMode::Transparent;
        return m;
    }();
    return material;
}

}  // namespace

float ParticleSystem::Random01() {
    // splitmix64: cheap, and a fixed seed gives the same particles on every machine.
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1: the largest is 16777215 / 16777216.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Resuming a paused system that is still emitting keeps its clock, while starting one that no
// longer emits rewinds the cycle and draws a new delay. Seeding happens once per object, so a
// replay continues the random sequence instead of repeating it.
void ParticleSystem::Play() {
    if (!seeded_) {
        rng_ = useAutoRandomSeed ? Random::NextU64() : randomSeed;
        seeded_ = true;
    }
    paused_ = false;
    if (!emitting_) {
        time_ = 0.0f;
        rateCarry_ = 0.0f;
        delay_ = main.startDelay.Lerp(Random01());
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = emitting_ = false;
    // Simulate returns early while paused, so leaving this set would freeze the particles that
    // should live out their time after a stop.
    paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Works on a system that was never played, hence the seeding here as well. Simulate ages the new
// particles even when playing_ is false.
void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_ = useAutoRandomSeed ? Random::NextU64() : randomSeed;
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit the new particle is dropped and the old ones stay; no random numbers are used
    // up.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    glm::vec3 position{0.0f}, direction{0.0f, 1.0f, 0.0f};
    if (shape.enabled) {
        // The number of draws made per particle is part of what a fixed seed reproduces: adding or
        // removing one shifts all later values.
        const float theta = 2.0f * glm::pi<float>() * Random01();
        const glm::vec3 around{std::cos(theta), 0.0f, std::sin(theta)};
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                // Points farther out on the base lean out more, up to the cone angle at the rim.
                const float r = std::sqrt(Random01());
                // The square root in r spreads points evenly over the disc. Without it, half of
                // them would land inside half the radius, which is only a quarter of the area.
                position = around * (r * shape.radius);
                const float tilt = glm::radians(shape.angle) * r;
                direction = around * std::sin(tilt) + glm::vec3(0.0f, std::cos(tilt), 0.0f);
                break;
            }
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // A uniform height combined with a uniform angle covers a sphere's surface evenly;
                // picking a uniform polar angle would crowd the poles.
                float y = Random01() * 2.0f - 1.0f;
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) y = std::fabs(y);
                const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
                direction = around * ring + glm::vec3(0.0f, y, 0.0f);
                // The cube root fills the volume evenly: a draw of 0.125 gives half the radius,
                // which encloses an eighth of the volume.
                position = direction * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ParticleSystemShapeType::Box:
                position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
                break;
            case ParticleSystemShapeType::Circle:
                // Points lie on the rim only, not across the disc.
                position = around * shape.radius;
                direction = around;
                break;
        }
    }
    Particle p;
    const float speed = main.startSpeed.Lerp(Random01());
    // The lower limit keeps CollectDraws from dividing by a zero lifetime.
    p.startLifetime = p.remainingLifetime = std::max(main.startLifetime.Lerp(Random01()), 1e-4f);
    p.startSize = main.startSize.Lerp(Random01());
    // One draw serves the whole colour, so the channels move together and the result lies on the
    // line between the two colours.
    p.startColor = Lerp(main.startColor.min, main.startColor.max, Random01());
    if (main.startRotation3D)
        p.rotation3D = {main.startRotationX.Lerp(Random01()), main.startRotationY.Lerp(Random01()),
                        main.startRotationZ.Lerp(Random01())};
    else
        p.rotation3D = {0.0f, 0.0f, main.startRotation.Lerp(Random01())};
    if (rotationOverLifetime.enabled)
        p.angularVelocity3D = {rotationOverLifetime.x.Lerp(Random01()),
                               rotationOverLifetime.y.Lerp(Random01()),
                               rotationOverLifetime.z.Lerp(Random01())};
    // World particles take the object's transform once, here, and no longer follow it. Local ones
    // stay in object space and are transformed when drawn.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().rotation() * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

// The range includes `from` but not `to`, so a burst on the border between two steps fires once,
// in the later one.
void ParticleSystem::EmitBetween(float from, float to) {
    if (!emission.enabled) return;
    const bool cycleEnd = to >= main.duration;
    for (const ParticleBurst& b : emission.bursts)
        for (int k = 0; k < std::max(b.cycles, 1); ++k) {
            const float at = b.time + static_cast<float>(k) * b.repeatInterval;
            // A burst at the very end of the cycle still fires before the cycle wraps.
            if (at >= from && (at < to || (cycleEnd && at <= to))) Emit(b.count);
        }
    // Fractions of a particle carry over between steps. At a rate of 10 and steps of 0.016 s, each
    // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += emission.rateOverTime * (to - from);
    const int n = static_cast<int>(std::floor(rateCarry_));
    if (n > 0) {
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::Age(float dt) {
    glm::vec3 gravity{0.0f, -Gravity * main.gravityModifier, 0.0f};
    // Local velocities are in object space, so world-down is turned into that space; otherwise
    // particles of a tilted object would fall sideways.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 1e-6f) {
            // Overwriting with the last particle makes removal constant-time but changes the
            // order. The index stays put because the particle moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation3D += p.angularVelocity3D * dt;
        ++i;
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_) return;
    float dt = deltaTime * main.simulationSpeed;
    if (dt <= 0.0f) return;
    // Existing particles move first, so new ones start this frame at age zero.
    Age(dt);
    if (emitting_) {
        float left = dt;
        // A delay may end inside a step: with 0.05 s of delay and a step of 0.08 s, emission runs
        // for the remaining 0.03 s.
        if (delay_ > 0.0f) {
            const float used = std::min(delay_, left);
            delay_ -= used;
            left -= used;
        }
        // A zero duration would make no progress in the loop below, so it gets a small minimum.
        const float duration = std::max(main.duration, 1e-3f);
        // A step can cross the end of a cycle. With a duration of 5, time_ at 4.5 and 1 s left, a
        // looping system emits for 4.5 to 5, wraps, then emits for 0 to 0.5.
        while (left > 0.0f && emitting_) {
            const float end = std::min(time_ + left, duration);
            if (end <= time_ && time_ < duration) break;  // what is left is below float resolution
            EmitBetween(time_, end);
            left -= end - time_;
            time_ = end;
            if (time_ >= duration) {
                if (main.loop)
                    time_ = 0.0f;
                else
                    emitting_ = false;
            }
        }
    }
    // A system that has finished emitting still counts as playing until its last particle dies.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

glm::vec3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSystemSimulationSpace::World
               ? p.position
               : transform().TransformPoint(p.position);
}

void ParticleSystem::CollectDraws(RenderQueue& queue) {
    if (particles_.empty()) return;
    const Material* material = MaterialFor(0);
    const Material& look = material ? *material : DefaultParticleMaterial();
    const CameraView& view = queue.view();
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const glm::quat spaceRotation = local ? transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

    // Blended particles draw far to near so nearer ones cover farther ones.
    std::vector<uint32_t> order(particles_.size());
    // Indices are sorted rather than particles, and the centres are worked out beforehand so that
    // the comparison does not repeat the transform.
    std::iota(order.begin(), order.end(), 0u);
    std::vector<glm::vec3> centers(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) centers[i] = ParticleWorldPosition(particles_[i]);
    if (look.IsTransparent())
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return glm::dot(centers[a] - view.position, view.forward) >
                   glm::dot(centers[b] - view.position, view.forward);
        });

    const MeshPtr& mesh = renderer.mesh;
    // Mesh mode without a usable mesh falls back to quads.
    const bool asMesh =
        renderer.renderMode == ParticleSystemRenderMode::Mesh && mesh && !mesh->indices.empty();
    // Taken before anything is pushed, because FinishDynamic needs to know where this system's
    // indices begin.
    const size_t first = queue.dynamicIndexCount();
    for (uint32_t i : order) {
        const Particle& p = particles_[i];
        // Runs from 0 at birth towards 1 at death: 4 s left of 5 gives 0.2.
        const float life = 1.0f - p.remainingLifetime / p.startLifetime;
        float size = p.startSize;
        if (sizeOverLifetime.enabled)
            size *= sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life;
        Color color = p.startColor;
        if (colorOverLifetime.enabled) {
            Color k = Lerp(colorOverLifetime.start, colorOverLifetime.end, life);
            color = {color.r * k.r, color.g * k.g, color.b * k.b, color.a * k.a};
        }
        const glm::u8vec4 c = ToBytes(color);
        const bool turned = main.startRotation3D || asMesh;
        const glm::quat q = spaceRotation * EulerToQuat(p.rotation3D);
        if (asMesh) {
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), centers[i]) * glm::mat4_cast(q) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(size));
            // The scale is uniform, so rotation alone is enough to keep normals at right angles to
            // the surface.
            const glm::mat3 rot = glm::mat3_cast(q);
            // The mesh's indices count from 0, so they are shifted past the vertices already in
            // the buffer.
            const auto base = static_cast<uint32_t>(queue.dynamicVertices().size());
            for (size_t v = 0; v < mesh->positions.size(); ++v) {
                const glm::vec3 n = v < mesh->normals.size() ? mesh->normals[v] : glm::vec3(0.0f, 1.0f, 0.0f);
                const glm::vec2 uv = v < mesh->uvs.size() ? mesh->uvs[v] : glm::vec2(0.0f);
                queue.PushVertex({glm::vec3(m * glm::vec4(mesh->positions[v], 1.0f)), rot * n, uv, c});
            }
            for (size_t k = 0; k + 2 < mesh->indices.size(); k += 3)
                queue.PushTriangle(base + mesh->indices[k], base + mesh->indices[k + 1],
                                   base + mesh->indices[k + 2]);
            continue;
        }
        glm::vec3 right, up, normal;
        if (turned) {
            right = q * Vec3Right;
            up = q * Vec3Up;
            normal = -(q * Vec3Forward);
        } else {
            const float roll = glm::radians(p.rotation3D.z);
            // A positive roll turns clockwise on screen: at 90 degrees the quad's up points along
            // the view's right.
            right = view.right * std::cos(roll) - view.up * std::sin(roll);
            up = view.right * std::sin(roll) + view.up * std::cos(roll);
            normal = -view.forward;
        }
        right *= size * 0.5f;
        up *= size * 0.5f;
        const glm::vec3 o = centers[i];
        queue.PushQuad({o - right - up, normal, {0, 0}, c}, {o - right + up, normal, {0, 1}, c},
                       {o + right + up, normal, {1, 1}, c}, {o + right - up, normal, {1, 0}, c});
    }
    DrawItem& item = queue.FinishDynamic(first, &look, transform().position(), sortingOrder, this);
    // Quads turned in 3D can show their backs to the camera, so culling has to be off for them.
    item.doubleSided = !asMesh;
}

}  // namespace Engine
