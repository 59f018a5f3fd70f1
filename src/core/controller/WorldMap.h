#pragma once

#include "core/controller/IWorldMap.h"
#include "core/controller/RequestSender.h"
#include "core/controller/TilePool.h"
#include "core/controller/WorldPlace.h"
#include "map/objects/ChestObject.h"
#include "map/objects/HerbObject.h"
#include "map/objects/MushroomObject.h"
#include "map/objects/StoneObject.h"
#include "map/objects/TreeObject.h"
#include "map/tiles/MapTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WeakRef.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Scene {
class AsyncProvider;
class Scene;
} // namespace Platform::Scene
namespace Environment::Weather {
class IManagerSeasonsYear;
}
namespace Environment::Map::Provider {
class MapProvider;
}
namespace Environment::Map {
class Chunk;
class ChunkTile;
} // namespace Environment::Map
namespace Environment::Map::Object {
class MapObjBase;
}
namespace TuvraClient::Network {
class SessionController;
}
namespace TuvraClient::Gameplay {
class ILocalPlayerController;
class IVisualEffectFactory;
} // namespace TuvraClient::Gameplay
namespace TuvraClient::Gameplay::Sailing {
class ISailingController;
}
namespace TuvraClient::UI {
class IMapPanel;
class IUIOverlay;
} // namespace TuvraClient::UI

namespace TuvraClient::Base {

struct AppSettings;
class IMountainPlacer;
class IPlacedMountain;

// The world map around the player: which of the four maps it is on, the tiles of the chunks around it,
// the objects the server reports on them (by item id), the mountains of the south-eastern map and the
// buildings and ships of the central one. Rebuilt after every ExtentTriggerDistance of walking and after
// crossing an edge into the next map. Main thread only.
class WorldMap final : public IWorldMap {
public:
    struct ObjectFactories {
        Environment::Map::Object::Interactive::TreeObject::Factory& Trees;
        Environment::Map::Object::Interactive::StoneObject::Factory& Stones;
        Environment::Map::Object::Interactive::MushroomObject::Factory& Mushrooms;
        Environment::Map::Object::Interactive::HerbObject::Factory& Herbs;
        Environment::Map::Object::Interactive::ChestObject::Factory& Chests;
    };

    struct Dependencies {
        Platform::Scene::Scene& Scene;
        Platform::Scene::AsyncProvider& Async;
        Environment::Map::Provider::MapProvider& Maps;
        Environment::Map::MapTile::Factory Tiles;
        ObjectFactories Objects;
        Gameplay::IVisualEffectFactory& Effects;
        IMountainPlacer& Mountains;
        const Environment::Weather::IManagerSeasonsYear& Seasons;
        Gameplay::ILocalPlayerController& LocalPlayer;
        Gameplay::Sailing::ISailingController& Sailing;
        Network::SessionController& Session;
        const AppSettings& Settings;
        // The castle, port and academy; shown on the central map only.
        std::vector<Environment::Map::Object::MapObjBase*> Buildings;
        // Either may be missing.
        UI::IUIOverlay* Overlay = nullptr;
        UI::IMapPanel* MapPanel = nullptr;
    };

    // What the world holds now, for a look from outside (the driver's state).
    struct Summary {
        int Map = 0;
        std::string MapName;
        Network::IntPoint PlayerChunk;
        std::size_t Tiles = 0;
        // Standing objects by the first letter of their item type.
        std::map<char, int> Objects;
        // Where the standing chests are (x, z): a script opens one by tapping there.
        std::vector<Platform::Scene::Vector2> Chests;
        std::size_t Mountains = 0;
        std::vector<int> ScannedItems;
        // The chunks whose objects the last rebuild asked the server for, in the order asked.
        std::vector<Network::IntPoint> RequestedChunks;
    };

    // Within this distance of the player the mountains of the list stand.
    static constexpr float MountainRadius = 200.0f;

    explicit WorldMap(Dependencies dependencies);
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;
    ~WorldMap() override;

    void RequestMap(const Platform::Scene::Vector3& center, int spawnMapId) override;
    void SpawnItem(const Network::Responses::ItemRow& item) override;
    void RemoveItem(int id, float delay) override;
    void SetTreeLevel(int id, int level) override;
    void UpdatePlayer() override;
    void AddScannedItem(int id) override { _scannedItems.insert(id); }
    void RevealItem(int id) override;
    Network::IntPoint WorldToChunkPos(const Platform::Scene::Vector3& position) const override;
    Platform::Scene::Vector3 ChunkToWorldPos(Network::IntPoint chunk) const override;
    // Whether the current map's chunk holds water; a chunk the map lacks counts as water.
    bool ChunkContainsWater(Network::IntPoint chunk) const;

    // Switches maps when the player stands beyond an edge towards a neighbouring map.
    void CheckWorldPlace();
    // Makes `map` the current world map; other numbers than 0 to 3 are ignored.
    void SetMap(int map);
    // Destroys every tile and map object (not the mountains, buildings or ships).
    void ClearMap();
    // Places the mountains of the list within MountainRadius of the player, anew.
    void UpdateMapObjects();

    WorldPlace CurrentWorldPlace() const { return _currentWorldPlace; }
    Summary Describe() const;

private:
    struct PlacedObject {
        Platform::Scene::WeakRef<Environment::Map::Object::MapObjectBase> Object;
        // The first letter of its item type.
        char Kind;
    };

    void Rebuild(const Platform::Scene::Vector3& center);
    struct BuiltTile {
        Platform::Scene::ObjectHandle Object;
        // The tile kind of the map record it was made for.
        std::uint8_t Kind = 0;
    };
    // The tiles of one chunk of the area, and what they were built for.
    struct BuiltChunk {
        Network::IntPoint Chunk;
        int Map = 0;
        Environment::Map::SeasonType Season = Environment::Map::SeasonType::Summer;
        std::vector<BuiltTile> Tiles;
    };
    // Places the chunk's tiles, taking kept ones of the pool before making new ones.
    void BuildChunkTiles(const Environment::Map::Chunk& chunk, BuiltChunk& built);
    Environment::Map::MapTile& MakeTile(const Environment::Map::ChunkTile& tile,
                                        Environment::Map::SeasonType season);
    // Destroys the map objects (not the tiles).
    void ClearObjects();
    // Takes out of `previous` the tiles of `chunk` when they still stand as a fresh build would make
    // them (same map and season, none destroyed); a step keeps six of the nine chunks this way.
    static std::optional<BuiltChunk> TakeStanding(std::vector<BuiltChunk>& previous,
                                                  const BuiltChunk& wanted);
    void DestroyTiles(std::vector<BuiltChunk>& chunks);
    // True when `item` stands on a tile other than a road; logs the refusal otherwise.
    bool HasGroundFor(const Network::Responses::ItemRow& item) const;
    void PlaceTree(const std::string& type, const Platform::Scene::Vector3& position, int id);
    void PlaceStone(const std::string& type, const Platform::Scene::Vector3& position, int id);
    void PlaceMushroom(const std::string& type, const Platform::Scene::Vector3& position, int id);
    void PlaceHerb(const std::string& type, const Platform::Scene::Vector3& position, int id);
    void PlaceChest(const std::string& type, const Platform::Scene::Vector3& position, int id);
    // Stores a new object under `id`; throws when the id is taken (the new object is then destroyed).
    void Store(int id, Environment::Map::Object::MapObjectBase& object, char kind);
    void AttachEffect(Platform::Scene::GameObject& owner, const std::string& effect);
    void ShowCentralMapParts(bool shown);

    Dependencies _parts;
    RequestSender _sender;
    TilePool _pool;
    WorldPlace _currentWorldPlace = WorldPlace::Center;
    bool _mapInitialized = false;
    Platform::Scene::Vector3 _lastExtentPoint{0.0f};
    // The tiles of each built chunk, in the order the chunks were built.
    std::vector<BuiltChunk> _tiles;
    std::map<int, PlacedObject> _spawnedObjects;
    // Ids a scan revealed; never emptied, so a revealed item stays revealed through rebuilds.
    std::set<int> _scannedItems;
    std::vector<std::unique_ptr<IPlacedMountain>> _mountains;
    std::vector<Network::IntPoint> _requestedChunks;
};

} // namespace TuvraClient::Base
