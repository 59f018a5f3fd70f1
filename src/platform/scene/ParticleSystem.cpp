/*
 * Runs a particle effect: each step ages, moves and drops the living particles, then makes new
 * ones from a fractional emission debt. Play resets the generator, the timer and the debt; both it
 * and Simulate create particles through Emit, which asks BirthPoint for a place in a mesh's box or
 * on the disc. Random draws share one generator, so their order decides what a seed produces.
 */
#include "platform/scene/ParticleSystem.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RendererBounds.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::Scene {

void ParticleSystem::Start() {
    Play();
}

// Reseeds before the burst, so a replay draws the same numbers again. Particles still alive take
// up room under MaxParticles, so a burst over them may come out smaller.
void ParticleSystem::Play() {
    _playPending = false;
    _random.seed(Settings.Seed);
    _playTime = 0.0f;
    _emissionDebt = 0.0f;
    _emitting = true;
    Emit(Settings.Burst);
}

void ParticleSystem::Stop() {
    _playPending = false;
    _emitting = false;
}

void ParticleSystem::Update() {
    Simulate(gameObject().GetScene().GetClock().DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // The negated test refuses a NaN step along with zero and negative ones.
    if (!(seconds > 0.0f)) {
        return;
    }
    for (Particle& particle : _particles) {
        particle.Age += seconds;
        // Velocity changes first and its new value moves the position: from rest, an acceleration
        // of -10 over 0.1 s gives a velocity of -1 and a shift of -0.1.
        particle.Velocity += Settings.Acceleration * seconds;
        particle.Position += particle.Velocity * seconds;
    }
    // Removal comes before emission, so the dead free their room under MaxParticles in the same
    // step.
    std::erase_if(_particles, [this](const Particle& particle) { return particle.Age >= Settings.Lifetime; });
    if (!_emitting) {
        return;
    }
    // Emission stops at the end of the duration: only the part of this step before it counts.
    const float emitted = Settings.Looping ? seconds : std::min(seconds, Settings.Duration - _playTime);
    _playTime += seconds;
    // At 10 a second a 0.25 s step owes 2.5: two are made and 0.5 is carried over. The floor of
    // zero covers a Duration lowered below the time already played.
    _emissionDebt += std::max(emitted, 0.0f) * Settings.RatePerSecond;
    const int count = static_cast<int>(_emissionDebt);
    _emissionDebt -= static_cast<float>(count);
    Emit(count);
    if (!Settings.Looping && _playTime >= Settings.Duration) {
        _emitting = false;
    }
}

void ParticleSystem::EmitFromMeshes(const GameObject& source) {
    _shapeMeshes.clear();
    for (MeshRenderer* renderer : source.GetComponentsInChildren<MeshRenderer>(true)) {
        _shapeMeshes.push_back(MakeWeak(*renderer));
    }
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Live particles can outnumber a MaxParticles lowered during play, hence the floor of zero.
    // With 195 of 200 alive, a count of 20 makes 5; the other 15 are dropped, not owed.
    const int room = std::max(Settings.MaxParticles - static_cast<int>(_particles.size()), 0);
    for (int i = 0; i < std::min(count, room); ++i) {
        const Vector3 position = BirthPoint();
        const Vector3 spread{unit(_random), unit(_random), unit(_random)};
        _particles.push_back({position, Settings.Velocity + spread * Settings.VelocitySpread, 0.0f});
    }
}

Vector3 ParticleSystem::BirthPoint() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    if (const MeshRenderer* mesh = ShapeMesh()) {
        const WorldBounds bounds = BoundsOf(*mesh);
        // Half the size times -1 to 1 spans the box: centre 5 and size 2 give 4 to 6.
        return bounds.Centre + 0.5f * bounds.Size * Vector3(unit(_random), unit(_random), unit(_random));
    }
    // Uniform over the disc's area: the radius grows with the square root.
    std::uniform_real_distribution<float> turn(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float angle = turn(_random);
    // A draw of 0.25 lands at half the radius, so a quarter of the particles fall in the inner
    // quarter of the area.
    const float distance = Settings.Radius * std::sqrt(std::abs(unit(_random)));
    return transform().Position() + Vector3{std::cos(angle) * distance, 0.0f, std::sin(angle) * distance};
}

const MeshRenderer* ParticleSystem::ShapeMesh() {
    std::erase_if(_shapeMeshes, [](const WeakRef<MeshRenderer>& mesh) { return mesh == nullptr; });
    if (_shapeMeshes.empty()) {
        return nullptr;
    }
    // Both ends are inclusive; with an empty list size - 1 would wrap to a huge index, which the
    // return above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, _shapeMeshes.size() - 1);
    return _shapeMeshes[pick(_random)].Get();
}

float ParticleSystem::LifeFraction(const Particle& particle) const {
    // A lifetime of zero counts as fully aged, which avoids a division by zero.
    return Settings.Lifetime > 0.0f ? Clamp01(particle.Age / Settings.Lifetime) : 1.0f;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = LifeFraction(particle);
    return Settings.StartColor + (Settings.EndColor - Settings.StartColor) * t;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return Lerp(Settings.StartSize, Settings.EndSize, LifeFraction(particle));
}

void ParticleSystem::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("ParticleSystem", [](GameObject& object, const TemplateFields& fields) {
        ParticleSettings settings;
        settings.Duration = fields.Float("duration", settings.Duration);
        settings.Looping = fields.Bool("looping", settings.Looping);
        settings.Burst = fields.Int("burst", settings.Burst);
        settings.RatePerSecond = fields.Float("rate", settings.RatePerSecond);
        settings.Lifetime = fields.Float("lifetime", settings.Lifetime);
        settings.Velocity = fields.Vector3("velocity", settings.Velocity);
        settings.VelocitySpread = fields.Vector3("spread", settings.VelocitySpread);
        settings.Acceleration = fields.Vector3("acceleration", settings.Acceleration);
        settings.Radius = fields.Float("radius", settings.Radius);
        settings.StartColor = fields.Color("startColor", settings.StartColor);
        settings.EndColor = fields.Color("endColor", settings.EndColor);
        settings.StartSize = fields.Float("startSize", settings.StartSize);
        settings.EndSize = fields.Float("endSize", settings.EndSize);
        settings.MaxParticles = fields.Int("max", settings.MaxParticles);
        // The seed passes through int and back, so -1 in a template becomes 4294967295.
        settings.Seed = static_cast<std::uint32_t>(fields.Int("seed", static_cast<int>(settings.Seed)));
        if (!(settings.Duration > 0.0f)) {
            fields.Fail("duration", "expected a positive number of seconds");
        }
        if (!(settings.Lifetime >= 0.0f)) {
            fields.Fail("lifetime", "expected zero or more seconds");
        }
        if (!(settings.StartSize >= 0.0f && settings.EndSize >= 0.0f)) {
            fields.Fail("startSize", "expected sizes of zero or more");
        }
        if (settings.Burst < 0 || settings.MaxParticles < 0 || !(settings.RatePerSecond >= 0.0f)) {
            fields.Fail("rate", "expected a burst, a rate and a maximum of zero or more");
        }
        // Settings can follow AddComponent because Play first reads them when the first frame
        // starts the system.
        object.AddComponent<ParticleSystem>().Settings = settings;
    });
}

} // namespace Platform::Scene
