/*
 * Computes smooth noise at a tile by blending hashed values at the corners of a lattice cell, then
 * averaging octaves of halving cell size and weight. Nothing is stored between calls, so tiles can
 * be sampled in any order.
 */
#include "tools/mapgen/Random.h"

#include <cmath>

namespace Tuvra::Tools {

double ValueNoise::Lattice(int octave, int x, int z) const {
    return static_cast<double>(Random::Hash(_seed + static_cast<std::uint64_t>(octave) * 7919u, x, z) >> 11) *
           (1.0 / 9007199254740992.0);
}

double ValueNoise::At(int x, int z) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    double cell = _cell;
    for (int octave = 0; octave < _octaves; ++octave) {
        const double fx = x / cell;
        const double fz = z / cell;
        // Floor, unlike a plain cast, keeps the fraction in [0, 1) below zero: x = -1 with cell 4
        // gives cell -1 and fraction 0.75.
        const int ix = static_cast<int>(std::floor(fx));
        const int iz = static_cast<int>(std::floor(fz));
        const double tx = fx - ix;
        const double tz = fz - iz;
        const double sx = tx * tx * (3.0 - 2.0 * tx);
        const double sz = tz * tz * (3.0 - 2.0 * tz);
        const double a =
            Lattice(octave, ix, iz) + (Lattice(octave, ix + 1, iz) - Lattice(octave, ix, iz)) * sx;
        const double b = Lattice(octave, ix, iz + 1) +
                         (Lattice(octave, ix + 1, iz + 1) - Lattice(octave, ix, iz + 1)) * sx;
        sum += (a + (b - a) * sz) * weight;
        total += weight;
        weight *= 0.5;
        cell *= 0.5;
    }
    return sum / total;
}

} // namespace Tuvra::Tools
