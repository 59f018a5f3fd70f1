/*
 * Maps world x and z linearly onto chunk indices and back, both ways through the same map edges.
 * Both directions need the chunk counts set first, since they scale by the stored count minus one.
 */
#include "map/Transformation.h"

#include <cmath>

namespace Environment::Map {
namespace {

// Halves go to the even neighbour (the default floating-point rounding mode).
float RoundHalfToEven(float value) {
    return std::nearbyint(value);
}

} // namespace

// With MapSize 5000 and TileSide 5 the edges are -2502.5 and 2497.5, so the span is still 5000.
Transformation::Transformation()
    : _mapMinValue(-MapSize / 2.0f - static_cast<float>(TileSide) / 2.0f),
      _mapMaxValue(MapSize / 2.0f - static_cast<float>(TileSide) / 2.0f) {}

TuvraClient::Network::IntPoint
Transformation::WorldToChunkPos(const Platform::Scene::Vector3& position) const {
    const float t = (position.x - _mapMinValue) / (_mapMaxValue - _mapMinValue);
    // With 201 chunks _chunkCountX is 200, so x = 0 gives t = 0.5005, then 100.1, which rounds to
    // chunk 100.
    const float chunkX = RoundHalfToEven(0.0f + _chunkCountX * t);
    const float u = (position.z - _mapMinValue) / (_mapMaxValue - _mapMinValue);
    const float chunkZ = RoundHalfToEven(0.0f + u * _chunkCountZ);
    return {static_cast<int>(chunkX), static_cast<int>(chunkZ)};
}

Platform::Scene::Vector3 Transformation::ChunkToWorldPos(TuvraClient::Network::IntPoint chunk) const {
    const float span = _mapMaxValue - _mapMinValue;
    // With 201 chunks, chunk 100 gives -2502.5 + 0.5 * 5000 = -2.5, which rounds to -2, not -3.
    const float worldX = RoundHalfToEven(_mapMinValue + (static_cast<float>(chunk.x) / _chunkCountX) * span);
    const float worldZ = RoundHalfToEven(_mapMinValue + (static_cast<float>(chunk.y) / _chunkCountZ) * span);
    return {worldX, 0.0f, worldZ};
}

float Transformation::CoordinateTransformation(float value, float from1, float to1, float from2, float to2) {
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

} // namespace Environment::Map
