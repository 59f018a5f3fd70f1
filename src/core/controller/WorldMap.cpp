/*
 * Keeps the tiles and objects around the local player in step with where the player stands.
 * RequestMap must come first; until then UpdatePlayer does nothing. After that, UpdatePlayer
 * switches maps at an edge and calls Rebuild once the player is far enough from the last centre.
 * Rebuild reuses standing chunks, feeds the tiles of the others through the pool and asks the
 * server for each chunk's objects, which arrive later through SpawnItem. Objects are held weakly
 * under an id computed from their position, so entries are checked for life before use.
 */
#include "core/controller/WorldMap.h"

#include "characters/ILocalPlayerController.h"
#include "characters/IVisualEffectFactory.h"
#include "characters/RaycastHelper.h"
#include "characters/sailing/ISailingController.h"
#include "core/controller/AppSettings.h"
#include "core/controller/IMountainPlacer.h"
#include "environment/IManagerSeasonsYear.h"
#include "map/buildings/MapObjBase.h"
#include "map/provider/MapProvider.h"
#include "network/requests/WorldRequests.h"
#include "panels/map/IMapPanel.h"
#include "panels/overlay/IUIOverlay.h"
#include "platform/common/Log.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace TuvraClient::Base {
namespace {

using Environment::Map::Object::MapObjectBase;
using Platform::Scene::Vector3;
namespace Interactive = Environment::Map::Object::Interactive;

// The map whose mountains are placed.
constexpr int MountainMap = static_cast<int>(WorldPlace::Southeast);
// Marks a revealed stone of whatever type, while a revealed tree uses its own type as the effect
// name.
constexpr char OreMarkerEffect[] = "ore_marker";
// The common tree and stone show nothing when a scan finds them; they come back revealed when placed again.
constexpr char PlainTreeType[] = "w0";
constexpr char PlainStoneType[] = "k0";

// Waits, then destroys the object unless something else did first.
Platform::Scene::Routine DelayedItemDestroy(Platform::Scene::WeakRef<MapObjectBase> item, float delay) {
    // The reference is weak and held by value, so the object may vanish during the wait; it is
    // looked up again only afterwards.
    co_await Platform::Scene::WaitSeconds(delay);
    if (MapObjectBase* object = item.Get(); object != nullptr && !object->gameObject().IsDestroyed()) {
        object->DisposeItem();
    }
}

// An object marked as destroyed can still be reachable for the rest of the frame, so a live
// pointer alone does not prove that it stands.
bool IsGone(const Platform::Scene::WeakRef<MapObjectBase>& item) {
    const MapObjectBase* object = item.Get();
    return object == nullptr || object->gameObject().IsDestroyed();
}

} // namespace

// The argument is moved from first, so the sender and the pool are built from _parts. This relies
// on _parts being declared before both in the class.
WorldMap::WorldMap(Dependencies dependencies)
    : _parts(std::move(dependencies)), _sender(_parts.Session), _pool(_parts.Scene) {}

// Defined here because the header only forward-declares IPlacedMountain, and deleting the owned
// mountains needs the full type.
WorldMap::~WorldMap() = default;

Network::IntPoint WorldMap::WorldToChunkPos(const Vector3& position) const {
    return _parts.Maps.GetTransformation().WorldToChunkPos(position);
}

Vector3 WorldMap::ChunkToWorldPos(Network::IntPoint chunk) const {
    return _parts.Maps.GetTransformation().ChunkToWorldPos(chunk);
}

bool WorldMap::ChunkContainsWater(Network::IntPoint chunk) const {
    try {
        // A chunk the map lacks is reported by an out_of_range exception, which is the answer
        // "water" here and not an error.
        return _parts.Maps.ChunkContainsWater(chunk);
    } catch (const std::out_of_range&) {
        return true;
    }
}

void WorldMap::UpdatePlayer() {
    if (!_mapInitialized) {
        return;
    }
    // A crossing moves the player, so the position is read only afterwards and the distance counts
    // from the landing point.
    CheckWorldPlace();
    const Vector3 position = _parts.LocalPlayer.Position();
    if (glm::distance(position, _lastExtentPoint) > _parts.Settings.ExtentTriggerDistance) {
        Rebuild(position);
        if (_parts.LocalPlayer.Map() == MountainMap) {
            UpdateMapObjects();
        }
    }
}

void WorldMap::CheckWorldPlace() {
    if (const auto target = WorldPlaces::Crossing(_currentWorldPlace, _parts.LocalPlayer.Position())) {
        SetMap(static_cast<int>(*target));
    }
}

// Changes the current map but builds no tiles; that is left to the Rebuild of the caller or of a
// later UpdatePlayer. An unknown number returns before anything is touched.
void WorldMap::SetMap(int map) {
    const auto place = WorldPlaces::FromMapNumber(map);
    if (!place) {
        return;
    }
    auto& player = _parts.LocalPlayer;
    // Needs the number and position of the map being left, so it is worked out before Move and
    // player.SetMap overwrite them.
    const Vector3 landing = WorldPlaces::Land(player.Map(), *place, player.Position());
    try {
        _parts.Maps.ChangeMap(map);
    } catch (const std::exception& error) {
        // The player still moves over; the old map's chunks stay until a map loads.
        Platform::Log::Error(std::string("WorldMap: map ") + std::to_string(map) +
                             " did not load: " + error.what());
    }
    player.Move(landing);
    _currentWorldPlace = *place;
    if (_parts.Overlay != nullptr) {
        _parts.Overlay->SetCompassLabel(_parts.Maps.GetMapName(map));
    }
    ShowCentralMapParts(*place == WorldPlace::Center);
    // Rebuild takes the map number for its chunk keys and server requests from the player, so this
    // must be set before the next one.
    player.SetMap(map);
    if (_parts.MapPanel != nullptr) {
        _parts.MapPanel->ChangeMap(map);
    }
}

void WorldMap::ShowCentralMapParts(bool shown) {
    for (auto* building : _parts.Buildings) {
        building->Show(shown);
    }
    _parts.Sailing.ShowShips(shown);
}

void WorldMap::RequestMap(const Vector3& center, int spawnMapId) {
    // Only the first call applies spawnMapId; later calls stay on the current map and just rebuild
    // around the new centre.
    if (!_mapInitialized) {
        _mapInitialized = true;
        SetMap(spawnMapId);
        if (_parts.LocalPlayer.Map() == MountainMap) {
            UpdateMapObjects();
        }
    }
    Rebuild(center);
}

// Works in a fixed order: sort the wanted chunks into standing and missing, give the leftover
// tiles to the pool, build the missing chunks from it, then park what remains.
void WorldMap::Rebuild(const Vector3& center) {
    _lastExtentPoint = center;
    std::vector<BuiltChunk> previous = std::move(_tiles);
    _tiles.clear();
    // Objects go even where the tiles stay, because every chunk of the area is requested again and
    // Store refuses an id that still stands.
    ClearObjects();
    _requestedChunks.clear();
    const auto& transformation = _parts.Maps.GetTransformation();
    const Network::IntPoint centerChunk = transformation.WorldToChunkPos(center);
    const auto season = _parts.Seasons.CurrentSeason();
    // Which chunks stay is known only once the whole area is walked; the ones to build wait till then,
    // so that the tiles of the chunks let go can be placed again in them.
    std::vector<std::pair<const Environment::Map::Chunk*, std::size_t>> toBuild;
    for (const Environment::Map::Chunk& chunk :
         _parts.Maps.IterateArea(centerChunk, _parts.Settings.ExtentRange)) {
        BuiltChunk wanted{
            .Chunk = chunk.Id(), .Map = _parts.LocalPlayer.Map(), .Season = season, .Tiles = {}};
        // A reused chunk leaves previous, so what remains there afterwards is exactly what is let
        // go. If a 3 by 3 area moves by one chunk along an axis, six entries are taken, three
        // remain and three are queued.
        if (auto standing = TakeStanding(previous, wanted)) {
            _tiles.push_back(std::move(*standing));
        } else {
            // The slot is remembered by index, since later push_backs may reallocate _tiles and
            // would invalidate a pointer. The chunk itself is kept by address and must outlive the
            // walk.
            toBuild.emplace_back(&chunk, _tiles.size());
            _tiles.push_back(std::move(wanted));
        }
        const Vector3 world = transformation.ChunkToWorldPos(chunk.Id());
        Network::Requests::MapRequest request;
        request.id = _parts.LocalPlayer.Map();
        request.pos = {world.x, 0.0f, world.z};
        _sender.Send(request);
        _requestedChunks.push_back(chunk.Id());
    }
    // The season comes before Give, which compares each tile's season with it, and all giving
    // comes before building so that the new chunks can draw on every released tile.
    _pool.UseSeason(season);
    for (const BuiltChunk& built : previous) {
        for (const BuiltTile& tile : built.Tiles) {
            _pool.Give(tile.Object, tile.Kind, built.Season);
        }
    }
    for (const auto& [chunk, index] : toBuild) {
        BuildChunkTiles(*chunk, _tiles[index]);
    }
    _pool.Park();
}

// Matches on chunk, map and season together, since equal chunk ids on two maps are different
// ground. On success the entry moves out of previous; otherwise previous is left as it was.
std::optional<WorldMap::BuiltChunk> WorldMap::TakeStanding(std::vector<BuiltChunk>& previous,
                                                           const BuiltChunk& wanted) {
    const auto found = std::find_if(previous.begin(), previous.end(), [&wanted](const BuiltChunk& built) {
        return built.Chunk == wanted.Chunk && built.Map == wanted.Map && built.Season == wanted.Season;
    });
    if (found == previous.end()) {
        return std::nullopt;
    }
    const bool intact = std::all_of(found->Tiles.begin(), found->Tiles.end(), [](const BuiltTile& built) {
        return built.Object && !built.Object->IsDestroyed();
    });
    // One destroyed tile rejects the whole chunk, but the entry stays in previous, so its
    // surviving tiles still reach the pool. A chunk without tiles counts as intact.
    if (!intact) {
        return std::nullopt;
    }
    BuiltChunk taken = std::move(*found);
    previous.erase(found);
    return taken;
}

// A tile that can't be made is logged and left out, and the rest of the chunk is still built. The
// kind is stored with the handle because the pool sorts by it later.
void WorldMap::BuildChunkTiles(const Environment::Map::Chunk& chunk, BuiltChunk& built) {
    built.Tiles.reserve(chunk.Tiles().size());
    for (const auto& tile : chunk.Tiles()) {
        try {
            built.Tiles.push_back(
                {.Object = MakeTile(tile, built.Season).gameObject().Handle(), .Kind = tile.Type()});
        } catch (const std::exception& error) {
            Platform::Log::Warning(std::string("WorldMap: no tile of kind ") + std::to_string(tile.Type()) +
                                   ": " + error.what());
        }
    }
}

Environment::Map::MapTile& WorldMap::MakeTile(const Environment::Map::ChunkTile& tile,
                                              Environment::Map::SeasonType season) {
    // The pool places tiles for the season it was last told to use, so that must equal the season
    // passed here; Rebuild sees to it.
    if (Environment::Map::MapTile* kept = _pool.TakePlaced(tile.Type(), tile.Point(), tile.Direction())) {
        return *kept;
    }
    return _parts.Tiles(tile.Type(), tile.Point(), tile.Direction(), season);
}

void WorldMap::DestroyTiles(std::vector<BuiltChunk>& chunks) {
    for (auto& built : chunks) {
        for (const BuiltTile& tile : built.Tiles) {
            _parts.Scene.Destroy(tile.Object);
        }
    }
    chunks.clear();
}

// Leaves the last centre unchanged, so the area stays bare until RequestMap is called or the
// player walks past the trigger distance.
void WorldMap::ClearMap() {
    DestroyTiles(_tiles);
    _pool.DestroyAll();
    ClearObjects();
}

void WorldMap::ClearObjects() {
    for (auto& [id, placed] : _spawnedObjects) {
        if (!IsGone(placed.Object)) {
            placed.Object->DisposeItem();
        }
    }
    _spawnedObjects.clear();
}

bool WorldMap::HasGroundFor(const Network::Responses::ItemRow& item) const {
    const auto* tile = Helpers::RaycastHelper::GetTileOrObstacle<Environment::Map::MapTile>(
        _parts.Scene, {item.x, 0.0f, item.y});
    // No tile at the spot and a road tile are both refused, so the chunk's tiles must stand before
    // its items arrive.
    if (tile != nullptr && tile->TileType != Environment::Map::MapTile::MapTileType::Road) {
        return true;
    }
    Platform::Log::Warning("Can't spawn item at position (" + MapObjectBase::IdText(item.x) + ", " +
                           MapObjectBase::IdText(item.y) + ")");
    return false;
}

// Item rows name the position on the ground as (x, y) = world (x, z).
void WorldMap::SpawnItem(const Network::Responses::ItemRow& item) {
    // The ground is tested first, so a bad position is logged even for an empty type. The empty
    // test must precede front(), which is undefined on an empty string.
    if (!HasGroundFor(item) || item.type.empty()) {
        return;
    }
    const Vector3 position(item.x, 0.0f, item.y);
    // The id depends on the position alone, so a tree and a stone at the same spot share one id
    // and only the first is kept.
    const int id = MapObjectBase::GetId(item.x, item.y);
    // The first letter picks the factory and the full type goes with it: "w0" becomes a tree of
    // type "w0". Other letters are ignored without a log entry.
    switch (item.type.front()) {
    case 'w':
        PlaceTree(item.type, position, id);
        break;
    case 'k':
        PlaceStone(item.type, position, id);
        break;
    case 'm':
        PlaceMushroom(item.type, position, id);
        break;
    case 'h':
        PlaceHerb(item.type, position, id);
        break;
    case 's':
        PlaceChest(item.type, position, id);
        break;
    default:
        break;
    }
}

void WorldMap::Store(int id, MapObjectBase& object, char kind) {
    if (const auto found = _spawnedObjects.find(id);
        found != _spawnedObjects.end() && !IsGone(found->second.Object)) {
        // The stored one stays; the new one would stand untracked, so it goes at once.
        object.DisposeItem();
        // Ends in the catch of the calling Place method, which logs a warning and skips any reveal
        // of the disposed object.
        throw std::runtime_error("item id " + std::to_string(id) + " is placed already");
    }
    // Overwrites an entry whose object is gone; a plain insert would keep the dead one and leave
    // the new object untracked.
    _spawnedObjects.insert_or_assign(id, PlacedObject{Platform::Scene::MakeWeak(object), kind});
}

void WorldMap::AttachEffect(Platform::Scene::GameObject& owner, const std::string& effect) {
    // An effect of no known name is logged by the factory; the object simply goes unmarked.
    if (Platform::Scene::GameObject* marker =
            _parts.Effects.Create(effect, owner.transform().Position(), -1.0f)) {
        marker->transform().SetParent(&owner.transform());
    }
}

void WorldMap::PlaceTree(const std::string& type, const Vector3& position, int id) {
    try {
        Interactive::TreeObject& tree = _parts.Objects.Trees.Create(type, position);
        // Stored before the reveal, because Store throws on a taken id and has by then disposed of
        // the tree.
        Store(id, tree, 'w');
        if (_scannedItems.contains(id)) {
            tree.Activate();
            AttachEffect(tree.gameObject(), tree.Type);
        }
    } catch (const std::exception&) {
        Platform::Log::Warning("Can't spawn tree for type " + type);
    }
}

void WorldMap::PlaceStone(const std::string& type, const Vector3& position, int id) {
    try {
        Interactive::StoneObject& stone =
            _parts.Objects.Stones.Create(type, position, _parts.Seasons.CurrentSeason());
        Store(id, stone, 'k');
        // A stone scanned earlier comes back active and marked, since its predecessor and the
        // marker were lost in the rebuild.
        if (_scannedItems.contains(id)) {
            stone.Activate();
            AttachEffect(stone.gameObject(), OreMarkerEffect);
        }
    } catch (const std::exception&) {
        Platform::Log::Warning("Can't spawn stone for type " + type);
    }
}

void WorldMap::PlaceMushroom(const std::string& type, const Vector3& position, int id) {
    try {
        // If the factory throws, Store is never reached and an existing entry under this id stays
        // untouched.
        Store(id, _parts.Objects.Mushrooms.Create(type, position), 'm');
    } catch (const std::exception&) {
        Platform::Log::Warning("Can't spawn mushroom for type " + type);
    }
}

void WorldMap::PlaceHerb(const std::string& type, const Vector3& position, int id) {
    try {
        Store(id, _parts.Objects.Herbs.Create(type, position, _parts.Seasons.CurrentSeason()), 'h');
    } catch (const std::exception&) {
        Platform::Log::Warning("Can't spawn herb for type " + type);
    }
}

void WorldMap::PlaceChest(const std::string& type, const Vector3& position, int id) {
    try {
        // The letter 's' is also what Describe looks for when it lists chest positions.
        Store(id, _parts.Objects.Chests.Create(type, position, _parts.Seasons.CurrentSeason()), 's');
    } catch (const std::exception&) {
        Platform::Log::Warning("Can't spawn chest for type " + type);
    }
}

// The entry goes at once also for a delayed removal: a second removal, or a rebuild, during the delay
// leaves the object to its routine.
void WorldMap::RemoveItem(int id, float delay) {
    const auto found = _spawnedObjects.find(id);
    if (found == _spawnedObjects.end()) {
        return;
    }
    // Copied before the erase, which destroys the entry that holds it.
    const auto item = found->second.Object;
    _spawnedObjects.erase(found);
    if (IsGone(item)) {
        return;
    }
    // A delay of zero or less disposes of the object within this call.
    if (delay > 0.0f) {
        _parts.Async.StartAsync(DelayedItemDestroy(item, delay));
    } else {
        item->DisposeItem();
    }
}

void WorldMap::SetTreeLevel(int id, int level) {
    const auto found = _spawnedObjects.find(id);
    if (found == _spawnedObjects.end()) {
        return;
    }
    // The cast yields null both for an object that no longer exists and for one that is not a
    // tree, so either is ignored.
    if (auto* tree = dynamic_cast<Interactive::TreeObject*>(found->second.Object.Get())) {
        tree->SetLevel(level);
    }
}

void WorldMap::RevealItem(int id) {
    // Recorded before the lookup, so an item that is not placed yet is revealed when its Place
    // method runs.
    AddScannedItem(id);
    const auto found = _spawnedObjects.find(id);
    if (found == _spawnedObjects.end()) {
        return;
    }
    auto* scannable = dynamic_cast<Interactive::ScannableObject*>(found->second.Object.Get());
    // An active object already had its reveal; returning here keeps a second scan from adding
    // another marker.
    if (scannable == nullptr || scannable->Active) {
        return;
    }
    // A plain tree or stone matches neither branch, so for now only its id is remembered.
    if (dynamic_cast<Interactive::TreeObject*>(scannable) != nullptr && scannable->Type != PlainTreeType) {
        scannable->Activate();
        AttachEffect(scannable->gameObject(), scannable->Type);
    } else if (dynamic_cast<Interactive::StoneObject*>(scannable) != nullptr &&
               scannable->Type != PlainStoneType) {
        scannable->Activate();
        AttachEffect(scannable->gameObject(), OreMarkerEffect);
    }
}

// Removes all mountains and places them afresh, so those now out of range disappear. It uses the
// player's current position and must run after any move.
void WorldMap::UpdateMapObjects() {
    for (auto& mountain : _mountains) {
        mountain->Remove();
    }
    _mountains.clear();
    const Vector3 player = _parts.LocalPlayer.Position();
    for (const auto& record : _parts.Mountains.Mountains()) {
        // The limit itself is outside: a mountain at 199 stands, one at exactly 200 does not.
        if (glm::distance(player, record.Point) >= MountainRadius) {
            continue;
        }
        try {
            // Every mountain of the list is made as type 0, whatever the record says.
            _mountains.push_back(_parts.Mountains.Place(0, record.Subtype, record.Point));
        } catch (const std::exception& error) {
            Platform::Log::Warning("Can't place mountain " + std::to_string(record.Subtype) + ": " +
                                   error.what());
        }
    }
}

WorldMap::Summary WorldMap::Describe() const {
    Summary summary;
    summary.Map = static_cast<int>(_currentWorldPlace);
    summary.MapName = _parts.Maps.GetMapName(summary.Map);
    summary.PlayerChunk = WorldToChunkPos(_parts.LocalPlayer.Position());
    for (const auto& built : _tiles) {
        for (const BuiltTile& tile : built.Tiles) {
            summary.Tiles += tile.Object ? 1 : 0;
        }
    }
    for (const auto& [id, placed] : _spawnedObjects) {
        // Entries whose object has gone stay in the map until replaced or cleared, so they are
        // left out of the counts. This test also makes the Get() below non-null.
        if (!IsGone(placed.Object)) {
            ++summary.Objects[placed.Kind];
            if (placed.Kind == 's') {
                const Vector3 at = placed.Object.Get()->transform().Position();
                summary.Chests.emplace_back(at.x, at.z);
            }
        }
    }
    summary.Mountains = _mountains.size();
    summary.ScannedItems.assign(_scannedItems.begin(), _scannedItems.end());
    summary.RequestedChunks = _requestedChunks;
    return summary;
}

} // namespace TuvraClient::Base
