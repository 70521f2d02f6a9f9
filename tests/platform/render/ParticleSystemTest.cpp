/*
 * Runs a ParticleSystem through whole frames and checks how many particles live, when it counts as
 * playing, and how particles move. Emitter builds the system on an inactive object, so a test can
 * set its bursts and rates first; Start then activates the object, and the driver's Frame and
 * Advance move time on. Particles live 100 seconds by default, far longer than a test runs, so the
 * particle count equals the number emitted so far unless a test shortens the lifetime.
 */
#include <gtest/gtest.h>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Engine {
namespace {

// A system with fixed randomness and long-lived particles unless a test says otherwise.
struct Emitter {
    GameDriver driver;
    ParticleSystem* ps = nullptr;

    explicit Emitter(bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Sparkles");
        go->SetActive(false);  // configure before OnEnable starts it
        ps = go->AddComponent<ParticleSystem>();
        // A fixed seed makes the random start values the same on each run; SameSeedSameParticles
        // depends on it.
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 3;
        ps->main.playOnAwake = playOnAwake;
        ps->main.startLifetime = 100.0f;
        ps->main.duration = 1.0f;
        ps->main.loop = false;
        ps->emission.rateOverTime = 0.0f;
    }
    void Start() { ps->gameObject().SetActive(true); }
};

TEST(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
    Emitter e;
    // A burst lists its time, count, cycles and the interval between cycles. The last one fires 5
    // particles at 0.75, 0.80 and 0.85, so the total goes 30, 50, then 50 + 15 = 65.
    e.ps->emission.bursts = {{0.0f, 30, 1, 0.0f}, {0.5f, 20, 1, 0.0f}, {0.75f, 5, 3, 0.05f}};
    e.Start();
    e.driver.Frame();
    EXPECT_EQ(e.ps->particleCount(), 30) << "a burst at zero fires on the first frame";
    e.driver.Advance(0.45f);
    EXPECT_EQ(e.ps->particleCount(), 30);
    e.driver.Advance(0.1f);
    EXPECT_EQ(e.ps->particleCount(), 50);
    e.driver.Advance(0.35f);
    EXPECT_EQ(e.ps->particleCount(), 65) << "three cycles of five";
    e.driver.Advance(1.0f);
    EXPECT_EQ(e.ps->particleCount(), 65) << "a system that does not loop emits once";
}

TEST(ParticleSystemTest, MaxParticlesCapsBursts) {
    Emitter e;
    e.ps->main.maxParticles = 40;
    e.ps->emission.bursts = {{0.0f, 100, 1, 0.0f}};
    e.Start();
    e.driver.Frame();
    EXPECT_EQ(e.ps->particleCount(), 40);
}

TEST(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    Emitter e;
    e.ps->main.startLifetime = 1.0f;
    // Emission ends at 0.5 but the particles live until about 1.0, so the check near 0.9 falls
    // between the two and the one near 1.1 after both.
    e.ps->main.duration = 0.5f;
    e.ps->emission.bursts = {{0.0f, 12, 1, 0.0f}};
    e.Start();
    e.driver.Frame();
    e.driver.Advance(0.9f);
    EXPECT_EQ(e.ps->particleCount(), 12);
    EXPECT_TRUE(e.ps->isPlaying()) << "still playing while particles live, though emission is over";
    EXPECT_FALSE(e.ps->isEmitting());
    e.driver.Advance(0.2f);
    EXPECT_EQ(e.ps->particleCount(), 0);
    EXPECT_FALSE(e.ps->isPlaying());
    EXPECT_TRUE(e.ps->isStopped());
}

TEST(ParticleSystemTest, LoopingSystemBurstsEveryCycle) {
    Emitter e;
    e.ps->main.loop = true;
    // Particles must be gone before the next cycle: bursts are counted by the particle count
    // rising from one frame to the next. The loop covers 3.1 seconds, so bursts fall at 0, 1, 2
    // and 3, and the last ten are still alive at the end.
    e.ps->main.startLifetime = 0.25f;
    e.ps->emission.bursts = {{0.0f, 10, 1, 0.0f}};
    e.Start();
    int bursts = 0, previous = 0;
    for (int frame = 0; frame < 60 * 3 + 6; ++frame) {  // just past the start of the fourth cycle
        e.driver.Frame();
        if (e.ps->particleCount() > previous) ++bursts;
        previous = e.ps->particleCount();
    }
    EXPECT_EQ(bursts, 4);
    EXPECT_EQ(e.ps->particleCount(), 10);
}

TEST(ParticleSystemTest, RateOverTimeEmitsSteadily) {
    Emitter e;
    e.ps->main.duration = 5.0f;
    e.ps->emission.rateOverTime = 30.0f;
    e.Start();
    e.driver.Advance(2.0f);
    // 30 a second for 2 seconds is 60; one either way allows for where the last frame falls.
    EXPECT_NEAR(e.ps->particleCount(), 60, 1);
}

TEST(ParticleSystemTest, StopEndsEmissionAndCanClear) {
    Emitter e;
    e.ps->main.duration = 5.0f;
    e.ps->emission.rateOverTime = 30.0f;
    e.Start();
    e.driver.Advance(1.0f);
    const int alive = e.ps->particleCount();
    ASSERT_GT(alive, 20);
    e.ps->Stop();
    // An explicit Stop ends isPlaying at once, even with particles alive, unlike a system that
    // runs out by itself and plays on until its last particle dies.
    EXPECT_FALSE(e.ps->isPlaying());
    e.driver.Advance(1.0f);
    EXPECT_EQ(e.ps->particleCount(), alive) << "stopping keeps what was already emitted";
    e.ps->Play();
    e.driver.Advance(0.5f);
    EXPECT_GT(e.ps->particleCount(), alive) << "playing again emits again";
    e.ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    // Checked without running a frame: clearing takes effect within the call.
    EXPECT_EQ(e.ps->particleCount(), 0);
}

TEST(ParticleSystemTest, NothingHappensUntilPlayWithoutPlayOnAwake) {
    Emitter e(false);
    e.ps->emission.bursts = {{0.0f, 10, 1, 0.0f}};
    e.Start();
    // Time passes before Play, yet the burst at 0 still fires afterwards, so the system's clock
    // must not run while it waits.
    e.driver.Advance(0.5f);
    EXPECT_EQ(e.ps->particleCount(), 0);
    e.ps->Play();
    e.driver.Frame();
    EXPECT_EQ(e.ps->particleCount(), 10);
}

TEST(ParticleSystemTest, StartValuesAndGravityShapeTheMotion) {
    Emitter e;
    // No start speed, so the velocity after one second is gravity's alone.
    e.ps->main.startSpeed = 0.0f;
    e.ps->main.gravityModifier = 1.0f;
    e.ps->main.startSize = {0.1f, 0.3f};
    e.ps->main.startRotation3D = true;
    e.ps->main.startRotationX = {10.0f, 20.0f};
    // In world space the positions include the object's height of 5, which the expected fall
    // starts from.
    e.ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    e.ps->gameObject().transform().localPosition = {0.0f, 5.0f, 0.0f};
    e.ps->emission.bursts = {{0.0f, 50, 1, 0.0f}};
    e.Start();
    e.driver.Frame();
    e.driver.Advance(1.0f);
    for (const Particle& p : e.ps->particles()) {
        EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
        // Adding gravity to the velocity before moving, at 60 steps a second, lands about 9.81 /
        // 120 = 0.08 too low after a second, within the 0.1 allowed.
        EXPECT_NEAR(p.position.y, 5.0f - 0.5f * 9.81f, 0.1f);  // half g t², up to the step's error
        EXPECT_GE(p.startSize, 0.1f);
        EXPECT_LE(p.startSize, 0.3f);
        EXPECT_GE(p.rotation3D.x, 10.0f);
        EXPECT_LE(p.rotation3D.x, 20.0f);
    }
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
    // Each call builds its own driver and system, and copies the positions out before both are
    // destroyed. The results are compared exactly, without a tolerance.
    auto positions = [] {
        Emitter e;
        e.ps->emission.bursts = {{0.0f, 20, 1, 0.0f}};
        e.Start();
        e.driver.AdvanceFrames(10);
        std::vector<glm::vec3> out;
        for (const Particle& p : e.ps->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(), positions());
}

}  // namespace
}  // namespace Engine
