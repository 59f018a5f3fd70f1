#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/WeakRef.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Platform::Scene {

class ComponentRegistry;
class GameObject;
class MeshRenderer;

// How a particle system emits and how its particles change over their lives.
struct ParticleSettings {
    // Seconds of emission from Play; a looping system emits for as long as it plays.
    float Duration = 1.0f;
    bool Looping = false;
    // Particles made at once when playing starts, then per second while emitting.
    int Burst = 0;
    float RatePerSecond = 10.0f;
    // Seconds each particle lives.
    float Lifetime = 1.0f;
    // Starting velocity, and how far each axis may differ from it (a uniform spread of +-Spread).
    Vector3 Velocity{0.0f, 1.0f, 0.0f};
    Vector3 VelocitySpread{0.0f};
    // Added to every particle's velocity per second (gravity, a lift).
    Vector3 Acceleration{0.0f};
    // Particles start on a flat disc of this radius around the object, in the world's x-z plane (unless
    // the system emits from meshes, see ParticleSystem::EmitFromMeshes).
    float Radius = 0.0f;
    // Colour and size at birth and at death, blended linearly over each particle's life.
    Color StartColor{1.0f};
    Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float StartSize = 0.3f;
    float EndSize = 0.3f;
    // The most particles alive at once; further ones are not made.
    int MaxParticles = 200;
    // The same seed gives the same particles.
    std::uint32_t Seed = 1;
};

// A particle system of world-space particles emitted at its object's position. Particles keep moving
// where they were born even when the object moves. The renderer draws each particle as a square that
// faces the camera, in the particle's colour and size. Starts playing before its first frame.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 Position{0.0f};
        Vector3 Velocity{0.0f};
        float Age = 0.0f;
    };

    ParticleSettings Settings;

    // Starts emitting from the beginning (the burst first); the particles already alive live on.
    void Play();
    // Stops emitting; the particles alive live out their lives.
    void Stop();
    bool IsEmitting() const { return _emitting; }
    // About to play, emitting, or particles still alive.
    bool IsAlive() const { return _playPending || _emitting || !_particles.empty(); }

    const std::vector<Particle>& Particles() const { return _particles; }
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // From now on particles start inside the world box of one of the meshes drawn by `source` and its
    // children (drawn or not), picked at random for each particle, where that part is at the particle's
    // birth; so an effect on a character sparkles over its body as it moves. Parts destroyed later are
    // left out; with none left, particles start on the disc again.
    void EmitFromMeshes(const GameObject& source);
    bool EmitsFromMeshes() const { return !_shapeMeshes.empty(); }

    // Advances the system by `seconds`: ages, moves and removes particles, then emits.
    void Simulate(float seconds);

    std::string TypeName() const override { return "ParticleSystem"; }

    // Registers "ParticleSystem": {"duration", "looping", "burst", "rate", "lifetime", "velocity",
    // "spread", "acceleration", "radius", "startColor", "endColor", "startSize", "endSize", "max",
    // "seed"}. Refuses a lifetime or size that is negative or a duration that is not positive.
    static void RegisterTemplateType(ComponentRegistry& registry);

protected:
    void Start() override;
    void Update() override;

private:
    void Emit(int count);
    Vector3 BirthPoint();
    const MeshRenderer* ShapeMesh();
    float LifeFraction(const Particle& particle) const;

    std::vector<Particle> _particles;
    std::vector<WeakRef<MeshRenderer>> _shapeMeshes;
    std::minstd_rand _random{1};
    float _playTime = 0.0f;
    // Emission owed but not yet made: rates below one particle per frame add up.
    float _emissionDebt = 0.0f;
    bool _emitting = false;
    // Until its first frame a new system counts as playing: whoever made it may still set it up.
    bool _playPending = true;
};

} // namespace Platform::Scene
