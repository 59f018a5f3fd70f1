/*
 * Reads the map list, then turns each listed map file into placed items on a thread of its own. A
 * map's position in the list is its number: it goes into the placement together with the seed and
 * becomes the map's index in the World. A file that cannot be read therefore yields an empty map
 * instead of being dropped, since a gap would shift the numbers after it.
 */
#include "server/world/WorldLoader.h"

#include "map/data/MapFileReader.h"
#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"
#include "platform/storage/ResourceLocator.h"

#include <future>
#include <tuple>
#include <vector>

namespace TuvraServer {

namespace {

struct MapListEntry {
    std::string name;
    // Resource name of the map file, as LoadMap hands it to LoadBytes.
    std::string map;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("name", &MapListEntry::name), Field("map", &MapListEntry::map)};
    }
};

struct MapList {
    std::vector<MapListEntry> maps;

    static constexpr auto Fields() { return std::tuple{Platform::Json::Field("maps", &MapList::maps)}; }
};

constexpr std::string_view MapListResource = "maps";

// A missing list and a malformed one are logged apart but give the same empty result; exceptions
// other than JsonError pass through.
std::optional<MapList> ReadMapList(const Platform::Storage::ResourceLocator& resources) {
    const std::optional<std::string> text = resources.LoadText(MapListResource);
    if (!text) {
        Platform::Log::Error("world: no map list, the world has no items");
        return std::nullopt;
    }
    try {
        return Platform::Json::FromJson<MapList>(*text);
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Error(std::string("world: bad map list: ") + error.what());
        return std::nullopt;
    }
}

} // namespace

World WorldLoader::Load(const WorldOptions& options) {
    const std::filesystem::path program = Platform::Storage::ResourceLocator::ProgramFolder();
    if (options.MapsDir.empty()) {
        return Load(Platform::Storage::ResourceLocator(), options);
    }
    // Only the maps folder is overridden here; the assets folder is still looked up from the
    // program's folder, with an empty path standing in when none is found.
    const std::filesystem::path assets =
        Platform::Storage::ResourceLocator::FindAssetsFolder(program).value_or(std::filesystem::path());
    return Load(Platform::Storage::ResourceLocator(assets, options.MapsDir), options);
}

World WorldLoader::Load(const Platform::Storage::ResourceLocator& resources, const WorldOptions& options) {
    const std::optional<MapList> list = ReadMapList(resources);
    if (!list) {
        // A world of zero maps: Map() gives null for every number, so takes and searches find
        // nothing.
        return World({}, options.ReturnAfter);
    }
    // The maps are independent of each other: each is read and placed on a thread of its own, so the
    // server starts in the time of its largest map.
    std::vector<std::future<MapItems>> loading;
    for (std::size_t number = 0; number < list->maps.size(); ++number) {
        // The tasks capture locals by reference. That holds because a future from std::async waits
        // for its task when destroyed, and `loading` is destroyed before `list`.
        loading.push_back(std::async(std::launch::async, [&resources, &options, &list, number] {
            return LoadMap(resources, list->maps[number].map, options.Seed, static_cast<int>(number));
        }));
    }
    std::vector<MapItems> maps;
    for (std::size_t number = 0; number < loading.size(); ++number) {
        // Collected in list order, not in finishing order, so maps[number] matches the number its
        // items were placed with. get() rethrows whatever LoadMap did not catch.
        maps.push_back(loading[number].get());
        Platform::Log::Info("world: map " + std::to_string(number) + " (" + list->maps[number].map +
                            ") has " + std::to_string(maps.back().ItemCount()) + " items");
    }
    return World(std::move(maps), options.ReturnAfter);
}

MapItems WorldLoader::FromBytes(std::span<const std::uint8_t> bytes, std::uint64_t seed, int map) {
    Environment::Map::ChunkTable chunks;
    Environment::Map::MapFileReader::Read(bytes, chunks);
    return MapItems(chunks, ItemPlacer(seed, map));
}

MapItems WorldLoader::LoadMap(const Platform::Storage::ResourceLocator& resources,
                              const std::string& resource, std::uint64_t seed, int map) {
    const std::optional<std::vector<std::uint8_t>> bytes = resources.LoadBytes(resource);
    if (!bytes) {
        Platform::Log::Error("world: map file '" + resource + "' not found, map " + std::to_string(map) +
                             " has no items");
        return {};
    }
    try {
        return FromBytes(*bytes, seed, map);
    } catch (const Environment::Map::MapFileError& error) {
        Platform::Log::Error("world: map file '" + resource + "' is bad (" + error.what() + "), map " +
                             std::to_string(map) + " has no items");
        return {};
    }
}

} // namespace TuvraServer
