#pragma once

#include "map/Transformation.h"
#include "map/data/ChunkTable.h"
#include "map/provider/ChunkArea.h"
#include "map/provider/MapConfig.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace TuvraClient::Services {
class IAppLogger;
}
namespace Platform::Storage {
class ResourceLocator;
}

namespace Environment::Map::Provider {

// Holds one map of the list in memory as a table of chunks, answers which chunks lie around a chunk
// and whether a chunk holds water, and owns the conversion between world positions and chunks.
//
// Loading fails with an exception (Environment::Map::MapFileError for a missing resource or a bad
// file, std::out_of_range for a map number off the list); chunks read before the failure stay.
class MapProvider {
public:
    using Settings = MapProviderSettings;

    // Loads the first map of the list at once.
    MapProvider(Settings settings, TuvraClient::Services::IAppLogger& logger,
                const Platform::Storage::ResourceLocator& resources);

    MapProvider(const MapProvider&) = delete;
    MapProvider& operator=(const MapProvider&) = delete;

    const Transformation& GetTransformation() const { return _transformation; }
    const Settings& GetSettings() const { return _settings; }

    // Replaces the loaded map by the packaged map data named `map`.
    void LoadMap(std::string_view map);
    // Replaces the loaded map by the data of raw map bytes, as LoadMap does after reading the resource.
    void LoadMapData(std::span<const std::uint8_t> bytes);
    // LoadMap of map number `map` (reloads when it is the one already loaded).
    void ChangeMap(int map);
    const std::string& GetMapName(int map) const;

    // The existing chunks of the square of (2 range + 1)^2 chunk coordinates around `center`, x in the
    // outer loop and z in the inner one, each looked up as it is reached.
    ChunkArea IterateArea(TuvraClient::Network::IntPoint center, int range) const {
        return ChunkArea(_chunks, center, range);
    }
    // Throws std::out_of_range when there is no chunk at `chunkId`.
    bool ChunkContainsWater(TuvraClient::Network::IntPoint chunkId) const;

    const ChunkTable& Chunks() const { return _chunks; }

private:
    const MapConfig& ConfigOf(int map) const;

    Settings _settings;
    TuvraClient::Services::IAppLogger& _logger;
    const Platform::Storage::ResourceLocator& _resources;
    Transformation _transformation;
    ChunkTable _chunks;
};

} // namespace Environment::Map::Provider
