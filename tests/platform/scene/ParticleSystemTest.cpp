/*
 * Runs particle systems inside a scene and checks how many particles are born, how they move and
 * fade, and where they start. Each test builds a system at a fixed position, lets it run in frames
 * of a tenth of a second, and reads the live particles back. Counts and ages therefore follow from
 * the number of frames. The last test replaces the emitter's disc with the meshes of a body and
 * takes those meshes away again step by step.
 */
#include "platform/scene/ParticleSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace Platform::Scene {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Settings are assigned after the component is added, so a test has to call this before it
    // runs the frames that start the system.
    ParticleSystem& Make(const ParticleSettings& settings) {
        GameObject& object = scene.CreateObject("Sparks");
        object.transform().SetPosition({4.0f, 1.0f, -2.0f});
        auto& system = object.AddComponent<ParticleSystem>();
        system.Settings = settings;
        return system;
    }
    // Frames of 0.1 s; the first one starts the system.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(0.1f);
        }
    }

    Scene scene;
};

TEST_F(ParticleSystemTest, EmitsItsBurstThenItsRateForItsDurationAndDiesWithItsLastParticle) {
    auto& system = Make({.Duration = 1.0f, .Burst = 5, .RatePerSecond = 20.0f, .Lifetime = 0.55f});
    Run(1);
    // The start's burst, then 0.1 s of emission at 20 per second.
    EXPECT_EQ(system.Particles().size(), 7u);
    // Eleven frames make 1.1 s, just over the one second of emission.
    Run(10);
    EXPECT_FALSE(system.IsEmitting()) << "one second of emission is over";
    EXPECT_TRUE(system.IsAlive()) << "its last particles still live";
    const std::size_t left = system.Particles().size();
    EXPECT_GT(left, 0u);
    // 0.55 s at 20 per second gives 11 particles; the opening burst is long gone by then.
    EXPECT_LE(left, 11u) << "only the last 0.55 s of emission can be alive";
    // Another 0.6 s outlasts the lifetime of 0.55, so even a particle born at the very end of
    // emission is dead.
    Run(6);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ALoopingSystemKeepsEmittingUpToItsMaximum) {
    auto& system = Make(
        {.Duration = 0.5f, .Looping = true, .RatePerSecond = 100.0f, .Lifetime = 10.0f, .MaxParticles = 30});
    // Two seconds cover the duration of 0.5 four times, so emission goes on only through looping.
    // At 100 per second that would be about 200 particles, and with a lifetime of 10 none dies, so
    // the limit of 30 is what holds the count.
    Run(20);
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_EQ(system.Particles().size(), 30u);
    // Stopping ends the births but leaves the living particles, which is why the system is still
    // alive a frame later.
    system.Stop();
    Run(1);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesMoveInTheWorldAndBlendColourAndSizeOverTheirLife) {
    auto& system = Make({.Burst = 1,
                         .RatePerSecond = 0.0f,
                         .Lifetime = 2.0f,
                         .Velocity = {0.0f, 2.0f, 0.0f},
                         .Acceleration = {1.0f, 0.0f, 0.0f},
                         .StartColor = {1.0f, 0.0f, 0.0f, 1.0f},
                         .EndColor = {0.0f, 0.0f, 1.0f, 0.0f},
                         .StartSize = 0.2f,
                         .EndSize = 1.0f});
    Run(1);
    // Moving the emitter leaves the particle where it was born.
    system.transform().SetPosition({100.0f, 0.0f, 0.0f});
    // Together with the first frame this makes 1.0 s, half of the lifetime of 2, so colour and
    // size are expected at their midpoints.
    Run(9);
    ASSERT_EQ(system.Particles().size(), 1u);
    const ParticleSystem::Particle& particle = system.Particles().front();
    EXPECT_NEAR(particle.Age, 1.0f, 1e-4f);
    EXPECT_NEAR(particle.Position.y, 1.0f + 2.0f, 1e-3f);
    // Constant acceleration of 1 over one second gives 0.5, so x is near 4.5. The bounds leave
    // room for the error of moving in steps of 0.1 s.
    EXPECT_GT(particle.Position.x, 4.3f);
    EXPECT_LT(particle.Position.x, 5.0f) << "accelerated from standing, it has not gone the whole unit";
    const Color half = system.ColorOf(particle);
    EXPECT_NEAR(half.r, 0.5f, 1e-3f);
    EXPECT_NEAR(half.b, 0.5f, 1e-3f);
    EXPECT_NEAR(half.a, 0.5f, 1e-3f);
    // Size runs from 0.2 to 1.0, so the middle is 0.2 + 0.8 / 2 = 0.6.
    EXPECT_NEAR(system.SizeOf(particle), 0.6f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const ParticleSettings settings{.Burst = 8,
                                    .Velocity = {0.0f, 1.0f, 0.0f},
                                    .VelocitySpread = {1.0f, 0.5f, 1.0f},
                                    .Radius = 2.0f,
                                    .Seed = 42};
    // Both systems stand at the same place, so with one seed their world positions must be equal
    // and not just similar.
    auto& first = Make(settings);
    auto& second = Make(settings);
    Run(3);
    ASSERT_EQ(first.Particles().size(), second.Particles().size());
    for (std::size_t i = 0; i < first.Particles().size(); ++i) {
        EXPECT_EQ(first.Particles()[i].Position, second.Particles()[i].Position);
        // Taking away the emitter's x of 4 and z of -2 leaves the horizontal distance from it. The
        // limit is the radius of 2 plus an allowance of 0.9 for drift in the three frames.
        EXPECT_LE(glm::length(Vector2(first.Particles()[i].Position.x - 4.0f,
                                      first.Particles()[i].Position.z + 2.0f)),
                  2.0f + 3.0f * 0.3f * 1.0f + 1e-3f);
    }
}

// A body of two parts far from the emitter: every particle starts inside one of the parts, where
// that part is when the particle is born, and both parts get particles.
TEST_F(ParticleSystemTest, ParticlesStartInsideTheMeshesTheyEmitFrom) {
    GameObject& body = scene.CreateObject("Body");
    body.transform().SetPosition({-20.0f, 0.0f, 10.0f});
    // Adds a box as a child of the body, with a mesh for the shape and a renderer beside it.
    const auto part = [&](const char* name, Vector3 position, Vector3 size) -> GameObject& {
        GameObject& object = scene.CreateObject(name, &body);
        object.transform().SetLocalPosition(position);
        object.AddComponent<MeshFilter>().Mesh = {PrimitiveType::Box, size};
        object.AddComponent<MeshRenderer>();
        return object;
    };
    GameObject& torso = part("Torso", {0.0f, 1.0f, 0.0f}, {0.6f, 0.8f, 0.4f});
    part("Head", {0.0f, 1.7f, 0.0f}, {0.3f, 0.3f, 0.3f});
    // With no rate, the burst alone gives the count of 60, and with zero velocity the particles
    // can be checked against the boxes a frame after birth.
    auto& system = Make({.Burst = 60, .RatePerSecond = 0.0f, .Lifetime = 5.0f, .Velocity = Vector3(0.0f)});
    system.EmitFromMeshes(body);
    EXPECT_TRUE(system.EmitsFromMeshes());
    Run(1);
    ASSERT_EQ(system.Particles().size(), 60u);
    int inTorso = 0;
    int inHead = 0;
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        // Taking away the body's position gives coordinates in which the parts' local positions
        // hold directly, as the body is not turned or scaled.
        const Vector3 p = particle.Position - Vector3(-20.0f, 0.0f, 10.0f);
        // The limits are half of the box size around its centre: 0.6, 0.8 and 0.4 become 0.3, 0.4
        // and 0.2. The torso ends at 1.4 and the head begins at 1.55, so no particle counts for
        // both.
        const bool torsoHit = std::abs(p.x) <= 0.3f && std::abs(p.y - 1.0f) <= 0.4f && std::abs(p.z) <= 0.2f;
        const bool headHit =
            std::abs(p.x) <= 0.15f && std::abs(p.y - 1.7f) <= 0.15f && std::abs(p.z) <= 0.15f;
        EXPECT_TRUE(torsoHit || headHit) << p.x << " " << p.y << " " << p.z;
        inTorso += torsoHit;
        inHead += headHit;
    }
    EXPECT_GT(inTorso, 0);
    EXPECT_GT(inHead, 0);

    // A part destroyed is left out; with none left the disc at the emitter is used again.
    scene.Destroy(torso);
    // A frame runs between Destroy and Play so that the part is gone before new particles are
    // placed.
    Run(1);
    system.Play();
    Run(1);
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        // The first burst lives for 5 s and is still in the list, partly in the place of the old
        // torso. It is 0.3 s old by now, while the new burst is 0.1 s old, so the age tells them
        // apart.
        if (particle.Age < 0.15f) {
            // The head is centred at 1.7 and reaches 0.15 up and down; the rest is tolerance.
            EXPECT_NEAR(particle.Position.y, 1.7f, 0.16f);
        }
    }
    scene.Destroy(body);
    Run(1);
    system.Play();
    EXPECT_FALSE(system.EmitsFromMeshes());
    // Play gives birth to its burst at once, with no frame in between, and the newest particle is
    // last in the list. An x of 4 is the emitter's own, far from the body at -20.
    EXPECT_NEAR(system.Particles().back().Position.x, 4.0f, 1e-4f)
        << "born on the emitter's disc of radius 0";
}

} // namespace
} // namespace Platform::Scene
