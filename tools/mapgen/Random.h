#pragma once

#include <cstdint>

namespace Tuvra::Tools {

// A small deterministic generator (SplitMix64). The standard distributions differ between library
// versions, so every draw is computed here and the same seed gives the same map everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // In [low, high], both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // A well-mixed value of a seed and two coordinates, the same whatever was drawn before.
    static std::uint64_t Hash(std::uint64_t seed, int x, int z) {
        Random mixer(seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^
                     static_cast<std::uint32_t>(z));
        return mixer.Next();
    }

private:
    std::uint64_t _state;
};

// Smooth value noise in [0, 1): random values on a lattice of `cell` tiles, blended with a smoothstep,
// summed over a few octaves.
class ValueNoise {
public:
    ValueNoise(std::uint64_t seed, double cell, int octaves = 3)
        : _seed(seed), _cell(cell), _octaves(octaves) {}

    double At(int x, int z) const;

private:
    double Lattice(int octave, int x, int z) const;

    std::uint64_t _seed;
    double _cell;
    int _octaves;
};

} // namespace Tuvra::Tools
