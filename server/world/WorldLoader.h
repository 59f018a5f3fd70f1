#pragma once

#include "server/world/World.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraServer {

struct WorldOptions {
    // The folder holding the generated "maps/NAME.bytes" files; empty: where the build or the install
    // puts them, found as the client finds its packaged data.
    std::string MapsDir;
    std::uint64_t Seed = 20261223;
    std::chrono::seconds ReturnAfter{300};
};

// Builds the world from the packaged map list and the generated map files. A map whose file is missing
// or bad is logged and left without items, so the server still starts.
class WorldLoader {
public:
    static World Load(const WorldOptions& options);
    static World Load(const Platform::Storage::ResourceLocator& resources, const WorldOptions& options);
    // One map's items from its file's bytes; throws Environment::Map::MapFileError on a bad file.
    static MapItems FromBytes(std::span<const std::uint8_t> bytes, std::uint64_t seed, int map);

private:
    static MapItems LoadMap(const Platform::Storage::ResourceLocator& resources, const std::string& resource,
                            std::uint64_t seed, int map);
};

} // namespace TuvraServer
