#pragma once

#include "map/SeasonType.h"
#include "network/IntPoint.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace Environment::Map {

class MapTile;

// A tile record that cannot be made: a kind without a template, or a template that is not a tile.
class TileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the placed tile objects of the map from one template per tile kind, dressed for a season.
class MapTileFactory {
public:
    struct Settings {
        // Template names indexed by tile kind.
        std::vector<std::string> Tiles;

        // The packaged tile templates, kinds 0 to 18 (see docs/world-tiles.md).
        static Settings Packaged();
    };

    MapTileFactory(Platform::Scene::TemplateLibrary& container, Settings settings);

    // The template of kind `type`, shown for `season`, turned `direction` degrees about the vertical
    // axis (any turn of the template replaced) and standing at (5 x, 0, 5 z) for the grid point (x, z).
    // Throws TileError for a kind without template or a template without MapTile (nothing is left in
    // the scene by the end of the frame), and TemplateError for a template that does not load.
    MapTile& Create(std::uint8_t type, const TuvraClient::Network::IntPoint& point, std::int16_t direction,
                    SeasonType season);

    const Settings& GetSettings() const { return _settings; }

private:
    Platform::Scene::TemplateLibrary& _container;
    Settings _settings;
};

} // namespace Environment::Map
