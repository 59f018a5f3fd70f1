/*
 * Keeps one map's chunks in a table and replaces them as a whole on each load. A map number
 * becomes a resource name through ConfigOf, LoadMap fetches the bytes, and LoadMapData parses them
 * into the transformation and the table.
 */
#include "map/provider/MapProvider.h"

#include "core/log/IAppLogger.h"
#include "map/data/MapFileReader.h"
#include "platform/storage/ResourceLocator.h"

#include <stdexcept>

namespace Environment::Map::Provider {

MapProvider::MapProvider(Settings settings, TuvraClient::Services::IAppLogger& logger,
                         const Platform::Storage::ResourceLocator& resources)
    : _settings(std::move(settings)), _logger(logger), _resources(resources) {
    LoadMap(ConfigOf(0).map);
}

void MapProvider::LoadMap(std::string_view map) {
    _logger.Log(map);
    // Emptied before the resource is looked up, so a missing resource leaves no chunks of the
    // former map behind.
    _chunks.Clear();
    std::optional<std::vector<std::uint8_t>> bytes = _resources.LoadBytes(map);
    if (!bytes) {
        throw MapFileError("no packaged map data \"" + std::string(map) + "\"");
    }
    LoadMapData(*bytes);
}

void MapProvider::LoadMapData(std::span<const std::uint8_t> bytes) {
    // Callers may come here without LoadMap, so the table is emptied here too; a header that fails
    // to parse then leaves it empty.
    _chunks.Clear();
    MapByteReader reader(bytes);
    // The header comes first because its counts size the table, and ParseChunks goes on with the
    // same reader.
    const MapFileHeader header = MapFileReader::ParseHeader(reader);
    _transformation.SetChunkCountX(static_cast<float>(header.ChunkCountX));
    _transformation.SetChunkCountZ(static_cast<float>(header.ChunkCountZ));
    _chunks.Reset(header.ChunkCountX, header.ChunkCountZ);
    MapFileReader::ParseChunks(_chunks, reader);
}

void MapProvider::ChangeMap(int map) {
    // ConfigOf throws before LoadMap starts, so a number off the list leaves the loaded map as it
    // was.
    LoadMap(ConfigOf(map).map);
}

const std::string& MapProvider::GetMapName(int map) const {
    return ConfigOf(map).name;
}

bool MapProvider::ChunkContainsWater(TuvraClient::Network::IntPoint chunkId) const {
    const Chunk* chunk = _chunks.Find(chunkId);
    if (chunk == nullptr) {
        throw std::out_of_range("no chunk (" + std::to_string(chunkId.x) + ", " + std::to_string(chunkId.y) +
                                ") on the loaded map");
    }
    return chunk->ContainsWater();
}

const MapConfig& MapProvider::ConfigOf(int map) const {
    // With four maps, 0 to 3 pass, while -1 and 4 throw.
    if (map < 0 || static_cast<std::size_t>(map) >= _settings.maps.size()) {
        throw std::out_of_range("map " + std::to_string(map) + " is not on the map list of " +
                                std::to_string(_settings.maps.size()) + " maps");
    }
    return _settings.maps[static_cast<std::size_t>(map)];
}

} // namespace Environment::Map::Provider
