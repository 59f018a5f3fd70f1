#pragma once

#include "network/IntPoint.h"
#include "platform/scene/Math.h"

namespace Environment::Map {

// Converts between world positions and chunk coordinates. The map is a square of MapSize world units
// whose chunk 0 lies at the minimum edge and chunk (count - 1) at the maximum edge of each axis; tiles
// are centred on multiples of TileSide, so both edges sit half a tile below a round number.
//
// Every step is done in 32-bit floats in a fixed order and rounded half to even, so that all clients
// and the server name the same chunk for the same position, also on the boundaries.
class Transformation {
public:
    static constexpr int TileSide = 5;
    static constexpr float MapSize = 5000.0f;

    Transformation();

    // The number of chunks along an axis, as a map file's header gives it. Until a map is loaded both
    // are 0, and ChunkToWorldPos must not be used.
    void SetChunkCountX(float chunkCount) { _chunkCountX = chunkCount - 1.0f; }
    void SetChunkCountZ(float chunkCount) { _chunkCountZ = chunkCount - 1.0f; }

    // The chunk holding a world position; the height is ignored. Positions off the map give chunks
    // below 0 or above count - 1.
    TuvraClient::Network::IntPoint WorldToChunkPos(const Platform::Scene::Vector3& position) const;
    // The world position of a chunk, with y = 0; always whole numbers.
    Platform::Scene::Vector3 ChunkToWorldPos(TuvraClient::Network::IntPoint chunk) const;

    // The linear map taking [from1, to1] onto [from2, to2].
    static float CoordinateTransformation(float value, float from1, float to1, float from2, float to2);

private:
    float _mapMinValue;
    float _mapMaxValue;
    float _chunkCountX = 0.0f;
    float _chunkCountZ = 0.0f;
};

} // namespace Environment::Map
