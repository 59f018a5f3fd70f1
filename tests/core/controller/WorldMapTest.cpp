#include "core/controller/WorldMap.h"

#include "characters/IVisualEffectFactory.h"
#include "core/controller/AppSettings.h"
#include "core/controller/IMountainPlacer.h"
#include "core/controller/WorldPlace.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/controller/standins/StandInScreens.h"
#include "core/controller/standins/StandInWorld.h"
#include "core/log/IAppLogger.h"
#include "map/buildings/MapObjBase.h"
#include "map/data/MapFileWriter.h"
#include "map/objects/MapObjectBase.h"
#include "map/provider/MapProvider.h"
#include "network/requests/WorldRequests.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Scene.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/storage/StorageTestSupport.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace WorldMapTest {
namespace {

namespace Base = TuvraClient::Base;
namespace StandIns = TuvraClient::Base::StandIns;
namespace Interactive = Environment::Map::Object::Interactive;
using Base::WorldPlace;
using Base::WorldPlaces;
using Environment::Map::MapTile;
using Environment::Map::Object::MapObjectBase;
using Platform::Scene::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using TuvraClient::Network::IntPoint;
using TuvraClient::Network::Responses::ItemRow;

// ---- The edges between the maps -------------------------------------------------------------------

struct CrossingCase {
    // The map the player is on and the place reached on it; an empty Target means the player stays
    // on that map.
    WorldPlace Current;
    Vector3 Position;
    std::optional<WorldPlace> Target;
};

// Pure layout rule, so these cases need neither a scene nor a loaded map.
class WorldPlaceCrossingTest : public testing::TestWithParam<CrossingCase> {};

TEST_P(WorldPlaceCrossingTest, BeyondAnEdgeTowardsANeighbourOnly) {
    EXPECT_EQ(WorldPlaces::Crossing(GetParam().Current, GetParam().Position), GetParam().Target);
}

// The edge itself still belongs to the map: 2480 gives no crossing and 2481 does. Each inner
// border is tried from both sides, for example Center to South at z = -2481 and South back to
// Center at z = 2481.
INSTANTIATE_TEST_SUITE_P(
    , WorldPlaceCrossingTest,
    testing::Values(CrossingCase{WorldPlace::Center, {0.0f, 0.0f, -2480.0f}, std::nullopt},
                    CrossingCase{WorldPlace::Center, {0.0f, 0.0f, -2481.0f}, WorldPlace::South},
                    CrossingCase{WorldPlace::South, {0.0f, 0.0f, 2481.0f}, WorldPlace::Center},
                    CrossingCase{WorldPlace::Center, {2481.0f, 0.0f, 0.0f}, WorldPlace::East},
                    CrossingCase{WorldPlace::Center, {2480.0f, 0.0f, 0.0f}, std::nullopt},
                    CrossingCase{WorldPlace::East, {-2481.0f, 0.0f, 0.0f}, WorldPlace::Center},
                    CrossingCase{WorldPlace::East, {0.0f, 0.0f, -2481.0f}, WorldPlace::Southeast},
                    CrossingCase{WorldPlace::Southeast, {0.0f, 0.0f, 2481.0f}, WorldPlace::East},
                    CrossingCase{WorldPlace::South, {2481.0f, 0.0f, 0.0f}, WorldPlace::Southeast},
                    CrossingCase{WorldPlace::Southeast, {-2481.0f, 0.0f, 0.0f}, WorldPlace::South},
                    // Outer edges of the layout.
                    CrossingCase{WorldPlace::Center, {-2481.0f, 0.0f, 0.0f}, std::nullopt},
                    CrossingCase{WorldPlace::Center, {0.0f, 0.0f, 2481.0f}, std::nullopt},
                    CrossingCase{WorldPlace::Southeast, {2481.0f, 0.0f, -2481.0f}, std::nullopt},
                    // Two edges at once: the north-south rule comes first.
                    CrossingCase{WorldPlace::Center, {2481.0f, 0.0f, -2481.0f}, WorldPlace::South}));

// From is a plain map number while To is a WorldPlace, matching the arguments of Land.
struct LandingCase {
    int From;
    WorldPlace To;
    Vector3 Landed;
};

class WorldPlaceLandingTest : public testing::TestWithParam<LandingCase> {};

// The start point has three different coordinates, 7, 3 and -9, so a swapped or wrongly
// overwritten one shows in the result.
TEST_P(WorldPlaceLandingTest, OneCoordinateMovesToTheSideThePlayerCameFrom) {
    EXPECT_EQ(WorldPlaces::Land(GetParam().From, GetParam().To, {7.0f, 3.0f, -9.0f}), GetParam().Landed);
}

// Coming from 1 (south) to the centre puts z at -2450, the southern side, and keeps x = 7. That is
// 30 units inside the 2480 edge, so landing does not at once count as a crossing back.
INSTANTIATE_TEST_SUITE_P(, WorldPlaceLandingTest,
                         testing::Values(LandingCase{1, WorldPlace::Center, {7.0f, 3.0f, -2450.0f}},
                                         LandingCase{2, WorldPlace::Center, {2450.0f, 3.0f, -9.0f}},
                                         LandingCase{0, WorldPlace::South, {7.0f, 3.0f, 2450.0f}},
                                         LandingCase{3, WorldPlace::South, {2450.0f, 3.0f, -9.0f}},
                                         LandingCase{0, WorldPlace::East, {-2450.0f, 3.0f, -9.0f}},
                                         LandingCase{3, WorldPlace::East, {7.0f, 3.0f, -2450.0f}},
                                         LandingCase{1, WorldPlace::Southeast, {-2450.0f, 3.0f, -9.0f}},
                                         LandingCase{2, WorldPlace::Southeast, {7.0f, 3.0f, 2450.0f}},
                                         // Not neighbours, or no move: the position stays.
                                         LandingCase{3, WorldPlace::Center, {7.0f, 3.0f, -9.0f}},
                                         LandingCase{0, WorldPlace::Center, {7.0f, 3.0f, -9.0f}}));

// ---- The world map in a scene ---------------------------------------------------------------------

constexpr std::uint8_t RoadKind = 7;
constexpr std::uint8_t MissingKind = 9;
// Indexed by map number; FourMaps gives these names to the provider, and the compass and summary
// are expected to show them again.
const char* const MapNames[] = {"Центр", "Юг", "Восток", "Юго-восток"};

// Drops what the session and the map provider log; the messages that tests look for are read from
// EngineLog instead.
class SilentLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// The 3 x 3 chunks around the centre chunk (100, 100) of a 201-chunk map; the tile at grid (1, 0) is a
// road and the tile at grid (2, 2) has a kind without a tile.
std::vector<std::uint8_t> CentralBlockMap() {
    std::vector<std::uint8_t> bytes;
    // The header declares the full 201 x 201 chunks although only nine follow, so the area beyond
    // chunks 99 to 101 is on the map but has no tiles.
    Environment::Map::MapFileWriter::AppendHeader(bytes, 201, 201);
    for (int x = 99; x <= 101; ++x) {
        for (int z = 99; z <= 101; ++z) {
            Environment::Map::Chunk chunk(x, z);
            for (int i = 0; i < 25; ++i) {
                // A chunk is 5 x 5 tiles with its middle tile at i = 12. Chunk 99 covers grid -7
                // to -3, chunk 100 covers -2 to 2 and chunk 101 covers 3 to 7. The road at (1, 0)
                // is therefore i = 13 of chunk (100, 100).
                const IntPoint point{5 * (x - 100) + i % 5 - 2, 5 * (z - 100) + i / 5 - 2};
                const std::uint8_t kind = point == IntPoint{1, 0} ? RoadKind : 1;
                chunk.AddTile({kind, point, 0});
            }
            Environment::Map::MapFileWriter::AppendChunk(bytes, chunk);
        }
    }
    return bytes;
}

// A tile is a box 5 wide whose top is the ground at height 0, on the map-tile layer.
MapTile& MakeTile(Platform::Scene::Scene& scene, std::uint8_t kind, IntPoint point) {
    if (kind == MissingKind) {
        throw std::runtime_error("no template for this kind");
    }
    auto& tile = scene.CreateObject("tile");
    tile.SetLayer(Platform::Scene::Layers::MapTiles);
    // One grid step is 5 world units, so grid -7 to 7 puts tile centres at -35 to 35, and a chunk
    // is 25 units wide.
    tile.transform().SetPosition({5.0f * point.x, 0.0f, 5.0f * point.y});
    auto& ground = scene.CreateObject("ground", &tile);
    ground.SetLayer(Platform::Scene::Layers::MapTiles);
    // The box is 1 high and centred half a unit down, so it fills heights -1 to 0. The collider
    // sits on this child, which is why TileHitAt has to go up to the parent to find the MapTile.
    ground.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Platform::Physics::BoxCollider>().SetSize({5.0f, 1.0f, 5.0f});
    return tile.AddComponent<MapTile>(kind == RoadKind ? MapTile::MapTileType::Road
                                                       : MapTile::MapTileType::Ground);
}

// Makes objects of the kind `Object` for every type but those ending in "9", which have no preset.
using MadeObjects = std::vector<Platform::Scene::WeakRef<MapObjectBase>>;

// Shared by the five factories below, which differ only in the object type and in whether they
// receive a season.
template <class Object>
Object& MakeObject(Platform::Scene::Scene& scene, MadeObjects& made, const std::string& type,
                   const Vector3& at) {
    // Throws before anything is created, so a failed type leaves no object in the scene and no
    // entry in the list.
    if (type.ends_with('9')) {
        throw std::runtime_error("No preset for type " + type);
    }
    auto& object = scene.CreateObject(type).AddComponent<Object>();
    // Only kinds derived from ScannableObject get their type stored here, and it is set before
    // Init runs.
    if constexpr (std::is_base_of_v<Interactive::ScannableObject, Object>) {
        object.Type = type;
    }
    object.Init(at);
    // A weak reference, so the list does not keep a destroyed object alive and tests can count
    // which ones still exist.
    made.push_back(Platform::Scene::MakeWeak<MapObjectBase>(object));
    return object;
}

// Keeps references to the scene and the shared list; both must outlive the factory, which the
// member order of the fixture ensures.
class Trees final : public Interactive::TreeObject::Factory {
public:
    Trees(Platform::Scene::Scene& scene, MadeObjects& made) : _scene(scene), _made(made) {}
    Interactive::TreeObject& Create(const std::string& type, const Vector3& at) override {
        return MakeObject<Interactive::TreeObject>(_scene, _made, type, at);
    }

private:
    Platform::Scene::Scene& _scene;
    MadeObjects& _made;
};

// Takes a season like the herb and chest factories, but leaves it unnamed since the made object
// does not depend on it here.
class Stones final : public Interactive::StoneObject::Factory {
public:
    Stones(Platform::Scene::Scene& scene, MadeObjects& made) : _scene(scene), _made(made) {}
    Interactive::StoneObject& Create(const std::string& type, const Vector3& at,
                                     Interactive::Season) override {
        return MakeObject<Interactive::StoneObject>(_scene, _made, type, at);
    }

private:
    Platform::Scene::Scene& _scene;
    MadeObjects& _made;
};

// Mushrooms, like trees, are created without a season.
class Mushrooms final : public Interactive::MushroomObject::Factory {
public:
    Mushrooms(Platform::Scene::Scene& scene, MadeObjects& made) : _scene(scene), _made(made) {}
    Interactive::MushroomObject& Create(const std::string& type, const Vector3& at) override {
        return MakeObject<Interactive::MushroomObject>(_scene, _made, type, at);
    }

private:
    Platform::Scene::Scene& _scene;
    MadeObjects& _made;
};

// Adds to the same list as the other factories, so ObjectAt finds an object whatever its kind.
class Herbs final : public Interactive::HerbObject::Factory {
public:
    Herbs(Platform::Scene::Scene& scene, MadeObjects& made) : _scene(scene), _made(made) {}
    Interactive::HerbObject& Create(const std::string& type, const Vector3& at,
                                    Interactive::Season) override {
        return MakeObject<Interactive::HerbObject>(_scene, _made, type, at);
    }

private:
    Platform::Scene::Scene& _scene;
    MadeObjects& _made;
};

// A type ending in 9 fails here too, through MakeObject, which lets the tests check the failure of
// each kind alike.
class Chests final : public Interactive::ChestObject::Factory {
public:
    Chests(Platform::Scene::Scene& scene, MadeObjects& made) : _scene(scene), _made(made) {}
    Interactive::ChestObject& Create(const std::string& type, const Vector3& at,
                                     Interactive::Season) override {
        return MakeObject<Interactive::ChestObject>(_scene, _made, type, at);
    }

private:
    Platform::Scene::Scene& _scene;
    MadeObjects& _made;
};

// Remembers the effects it made; the names in Unknown have none.
class RecordingEffects final : public TuvraClient::Gameplay::IVisualEffectFactory {
public:
    explicit RecordingEffects(Platform::Scene::Scene& scene) : _scene(scene) {}
    Platform::Scene::GameObject* Create(const std::string& name, const Vector3& at, float lifetime) override {
        // Returns null instead of throwing, and does so before the lifetime is recorded, so
        // Lifetimes counts only effects that were really made.
        if (Unknown.contains(name)) {
            return nullptr;
        }
        auto& effect = _scene.CreateObject(name);
        effect.transform().SetPosition(at);
        Lifetimes.push_back(lifetime);
        return &effect;
    }
    std::vector<float> Lifetimes;
    // Public so a test can add names before it spawns an item, as the test for a tree without a
    // marker does.
    std::set<std::string> Unknown{"missing"};

private:
    Platform::Scene::Scene& _scene;
};

// Counts into the placer's own counter by reference, so the total is still there after this object
// is gone. The placer must outlive every mountain it hands out.
struct PlacedMountain final : Base::IPlacedMountain {
    explicit PlacedMountain(int& removals) : Removals(removals) {}
    void Remove() override { ++Removals; }
    int& Removals;
};

// Two mountains 150 and 250 units from (0, 0, 0); records of type 5 are placed as type 0.
class RecordingMountains final : public Base::IMountainPlacer {
public:
    // Holds the arguments exactly as they were passed to Place, so a test can compare them with
    // the record they came from.
    struct Placement {
        int Type;
        int Subtype;
        Vector3 Point;
    };
    const std::vector<Record>& Mountains() const override { return _records; }
    std::unique_ptr<Base::IPlacedMountain> Place(int type, int subtype, const Vector3& point) override {
        Placed.push_back({type, subtype, point});
        return std::make_unique<PlacedMountain>(Removals);
    }
    // Grows with every call and is not reduced by removals: a mountain placed again after a
    // rebuild appears a second time.
    std::vector<Placement> Placed;
    int Removals = 0;

private:
    std::vector<Record> _records{{{150.0f, 0.0f, 0.0f}, 5, 3}, {{0.0f, 0.0f, 250.0f}, 5, 4}};
};

// A real scene with physics, four packaged maps (each the central block), recording factories and the
// controller's stand-ins, composed into one world map; what it sends goes over a scripted connection.
class WorldMapFixture : public testing::Test {
protected:
    WorldMapFixture() {
        auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
        // The plain pointer is taken before ownership moves into the session; it stays valid as
        // long as the session keeps the socket.
        _socket = socket.get();
        _session =
            std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), "k3y", _appLog);
        // The connection is opened before the world map exists, so its very first requests can be
        // sent and recorded.
        _session->Connect();
        _socket->Open();
        for (const char* name : {"castle", "port", "academy"}) {
            Buildings.push_back(
                &Scene.CreateObject(name).AddComponent<Environment::Map::Object::MapObjBase>());
        }
        std::vector<Environment::Map::Object::MapObjBase*> buildings = Buildings;
        // Built in the constructor body, when all members are ready. The dependencies refer to
        // fixture members and the tile factory captures this, so the world map must be destroyed
        // before them.
        World = std::make_unique<Base::WorldMap>(Base::WorldMap::Dependencies{
            .Scene = Scene,
            .Async = Scene.CreateObject("async").AddComponent<Platform::Scene::AsyncProvider>(),
            .Maps = Maps,
            .Tiles = [this](std::uint8_t kind, const IntPoint& point, std::int16_t,
                            Environment::Map::SeasonType season) -> MapTile& {
                MapTile& tile = MakeTile(Scene, kind, point);
                // The season is given to each tile as it is made; tiles that are kept over a later
                // season change do not pass through here again.
                tile.SetSeasonType(season);
                return tile;
            },
            .Objects = {TreeFactory, StoneFactory, MushroomFactory, HerbFactory, ChestFactory},
            .Effects = Effects,
            .Mountains = Mountains,
            .Seasons = Seasons,
            .LocalPlayer = Player,
            .Sailing = Sailing,
            .Session = *_session,
            .Settings = Settings,
            .Buildings = buildings,
            .Overlay = &Overlay,
            .MapPanel = &MapPanel,
        });
    }

    // The map files, written before the provider loads the first one.
    bool WriteMaps() const {
        for (int map = 0; map < 4; ++map) {
            const auto bytes = CentralBlockMap();
            StorageTests::WriteFile(_root.Path() / ("maps/" + std::to_string(map) + ".bytes"),
                                    std::string(bytes.begin(), bytes.end()));
        }
        // The result is constant; it exists so that the call can initialise _mapsWritten and
        // thereby run at a fixed point among the members.
        return true;
    }

    static Environment::Map::Provider::MapProvider::Settings FourMaps() {
        Environment::Map::Provider::MapProvider::Settings settings;
        for (int map = 0; map < 4; ++map) {
            // The path is given without an extension, while WriteMaps writes the same name ending
            // in .bytes.
            settings.maps.push_back({MapNames[map], "maps/" + std::to_string(map)});
        }
        return settings;
    }

    // The texts sent since the last call.
    std::vector<std::string> TakeSent() {
        std::vector<std::string> texts;
        for (const auto& bytes : _socket->Sent) {
            // Sent holds the bytes as they left the session, so they go through the session's Xor
            // once more to become readable text.
            const auto plain = _session->Xor(bytes);
            texts.emplace_back(plain.begin(), plain.end());
        }
        _socket->Sent.clear();
        return texts;
    }

    // The request for the chunk (x, z), at the chunk's world position.
    std::string MapRequestText(int map, int x, int z) const {
        // Uses the provider's own transformation, so the expected position follows the loaded map;
        // the height is set to 0.
        const Vector3 at = Maps.GetTransformation().ChunkToWorldPos({x, z});
        TuvraClient::Network::Requests::MapRequest request;
        request.id = map;
        request.pos = {at.x, 0.0f, at.z};
        return request.ToString();
    }

    // Enters the world on the central map around (0, 0, 0), the way the "room" answer does.
    void Enter(int spawnMap = 0) {
        // Works for any of the four maps. The frame lets pending scene work finish, and TakeSent
        // throws away the nine or so entry requests so a test sees only what it causes itself.
        World->RequestMap(Settings.SpawnPoint, spawnMap);
        Scene.RunFrame(0.0f);
        TakeSent();
    }

    void Walk(const Vector3& to) {
        Player.Move(to);
        World->UpdatePlayer();
    }

    Base::WorldMap::Summary Summary() const { return World->Describe(); }

    // The tile whose collider a ray straight down at (x, z) meets first, if any.
    MapTile* TileHitAt(float x, float z) {
        // The ray starts 10 above the ground and is 20 long, so it crosses height 0 well within
        // reach. The mask is a single bit for the tile layer, which keeps placed objects from
        // being hit instead.
        const auto hit =
            Physics.Raycast({x, 10.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f,
                            Platform::Physics::LayerMask{1u} << Platform::Scene::Layers::MapTiles);
        if (!hit) {
            return nullptr;
        }
        // The hit object is normally the ground child, so the tile is its parent; an object
        // without a parent is asked directly.
        Platform::Scene::GameObject* owner = hit->GameObject().transform().Parent() != nullptr
                                                 ? &hit->GameObject().transform().Parent()->gameObject()
                                                 : &hit->GameObject();
        return owner->GetComponent<MapTile>();
    }

    // Returns the earliest made object that still lives at this spot, or null. Height is ignored.
    // The exact float comparison works because objects are expected to stand precisely at the
    // numbers the test spawned them with.
    MapObjectBase* ObjectAt(float x, float z) const {
        for (const auto& made : Made) {
            MapObjectBase* object = made.Get();
            if (object == nullptr || object->gameObject().IsDestroyed()) {
                continue;
            }
            const Vector3 at = object->transform().Position();
            if (at.x == x && at.z == z) {
                return object;
            }
        }
        return nullptr;
    }

    StorageTests::TempFolder _root;
    StorageTests::LogCapture EngineLog;
    SilentLogger _appLog;
    Platform::Storage::ResourceLocator _resources{_root.Path()};
    // Must stay between _resources and Maps: members initialise in declaration order, and the
    // files have to be on disk when the provider is constructed.
    bool _mapsWritten = WriteMaps();
    Platform::Scene::Scene Scene;
    Platform::Physics::PhysicsWorld Physics{Scene};
    Environment::Map::Provider::MapProvider Maps{FourMaps(), _appLog, _resources};
    MadeObjects Made;
    Trees TreeFactory{Scene, Made};
    Stones StoneFactory{Scene, Made};
    Mushrooms MushroomFactory{Scene, Made};
    Herbs HerbFactory{Scene, Made};
    Chests ChestFactory{Scene, Made};
    RecordingEffects Effects{Scene};
    RecordingMountains Mountains;
    StandIns::StandInManagerSeasonsYear Seasons;
    StandIns::StandInLocalPlayer Player;
    StandIns::StandInSailingController Sailing;
    StandIns::StandInUIOverlay Overlay;
    StandIns::StandInMapPanel MapPanel;
    Base::AppSettings Settings;
    std::vector<Environment::Map::Object::MapObjBase*> Buildings;
    std::unique_ptr<TuvraClient::Network::SessionController> _session;
    TuvraClient::Network::ScriptedWebSocket* _socket = nullptr;
    // Declared last and so destroyed first, while the scene, factories, placer and session it
    // refers to still exist.
    std::unique_ptr<Base::WorldMap> World;
};

TEST_F(WorldMapFixture, EnteringBuildsTheNineChunksAroundTheSpawnPointAndAsksForEachInAreaOrder) {
    // Calls RequestMap directly because Enter would discard the requests this test checks.
    World->RequestMap(Settings.SpawnPoint, 0);
    // Nine chunks of 25 tiles each make 225.
    EXPECT_EQ(Summary().Tiles, 225u);
    EXPECT_EQ(Summary().PlayerChunk, (IntPoint{100, 100}));
    // x in the outer loop, z in the inner one.
    EXPECT_THAT(TakeSent(),
                ElementsAre(MapRequestText(0, 99, 99), MapRequestText(0, 99, 100), MapRequestText(0, 99, 101),
                            MapRequestText(0, 100, 99), MapRequestText(0, 100, 100),
                            MapRequestText(0, 100, 101), MapRequestText(0, 101, 99),
                            MapRequestText(0, 101, 100), MapRequestText(0, 101, 101)));
    // Spells the text out once, so the wire format is pinned and the comparisons above do not rest
    // on the helper alone.
    EXPECT_EQ(MapRequestText(0, 100, 100), R"({"cmd":"map","ch":"kelvo","id":0,"pos":[-2.0,0.0,-2.0]})");
    EXPECT_EQ(Overlay.CompassLabel, "Центр");
}

TEST_F(WorldMapFixture, TheFirstLoadSwitchesToTheSpawnMapAndRequestsWithItsNumber) {
    World->RequestMap(Settings.SpawnPoint, 2);
    EXPECT_EQ(Player.MapId, 2);
    EXPECT_EQ(MapPanel.Map, 2);
    EXPECT_EQ(Overlay.CompassLabel, "Восток");
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 9u);
    // With x outer and z inner, index 4 of the nine requests is the middle chunk (100, 100), here
    // asked for on map 2.
    EXPECT_EQ(sent[4], MapRequestText(2, 100, 100));
}

TEST_F(WorldMapFixture, WalkingPastTheTriggerDistanceRebuildsTheAreaAndNotBefore) {
    Enter();
    // The trigger distance lies between 29.5 and 30.5 units from the last load point.
    Walk({29.5f, 0.0f, 0.0f});
    EXPECT_TRUE(TakeSent().empty());
    Walk({30.5f, 0.0f, 0.0f});
    const auto sent = TakeSent();
    // x = 30.5 falls in chunk 101, which covers 12.5 to 37.5. The new area is x chunks 100 to 102,
    // of which 100 and 101 exist, times three in z, giving 6.
    ASSERT_EQ(sent.size(), 6u) << "chunk 102 is not on this map";
    EXPECT_EQ(sent[0], MapRequestText(0, 100, 99));
    // The last-load point moved with the rebuild.
    Walk({59.0f, 0.0f, 0.0f});
    EXPECT_TRUE(TakeSent().empty());
}

// A step keeps the tiles of the chunks that stay in the area; what stands must still be what a full
// rebuild would make.
TEST_F(WorldMapFixture, AfterAStepAwayAndBackEveryChunkOfTheAreaStandsWithLiveColliders) {
    Enter();
    Walk({30.5f, 0.0f, 0.0f});
    Scene.RunFrame(0.0f);
    // x = -35 belongs to chunk 99, which leaves the area when the player enters chunk 101.
    EXPECT_EQ(TileHitAt(-35.0f, 0.0f), nullptr) << "a dropped chunk keeps no collider";
    ASSERT_NE(TileHitAt(15.0f, 0.0f), nullptr);
    Walk({0.0f, 0.0f, 0.0f});
    Scene.RunFrame(0.0f);
    EXPECT_EQ(Summary().Tiles, 225u);
    // The first two points lie in chunk column 99, which was dropped and built again; the others
    // lie in columns 100 and 101, which stayed throughout.
    for (const auto& [x, z] : {std::pair{-35.0f, -35.0f}, {-15.0f, 0.0f}, {0.0f, 0.0f}, {35.0f, 35.0f}}) {
        const MapTile* tile = TileHitAt(x, z);
        ASSERT_NE(tile, nullptr) << x << ", " << z;
        EXPECT_EQ(tile->transform().Position(), Vector3(x, 0.0f, z));
        EXPECT_EQ(tile->TileType, MapTile::MapTileType::Ground);
    }
    EXPECT_EQ(TileHitAt(5.0f, 0.0f)->TileType, MapTile::MapTileType::Road) << "grid (1, 0) is the road";
}

TEST_F(WorldMapFixture, ASeasonChangeBeforeAStepShowsTheNewSeasonOnEveryTile) {
    Enter();
    Seasons.SetCurrentSeason(Environment::Map::SeasonType::Winter);
    Walk({30.5f, 0.0f, 0.0f});
    Scene.RunFrame(0.0f);
    // All three points are in chunk columns 100 and 101, which stay in the area over the step.
    // Their tiles were made before the change, so keeping them untouched would leave the old
    // season visible.
    for (const float x : {0.0f, 15.0f, 35.0f}) {
        const MapTile* tile = TileHitAt(x, 10.0f);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetSeasonType(), Environment::Map::SeasonType::Winter) << x;
    }
}

TEST_F(WorldMapFixture, ATileDestroyedElsewhereIsBuiltAgainByTheNextStep) {
    Enter();
    // This is grid (3, 2) in chunk (101, 100), which stays in the area after the step. Treating a
    // kept chunk as complete would leave a hole here.
    MapTile* tile = TileHitAt(15.0f, 10.0f);
    ASSERT_NE(tile, nullptr);
    Scene.Destroy(tile->gameObject());
    Scene.RunFrame(0.0f);
    Walk({30.5f, 0.0f, 0.0f});
    Scene.RunFrame(0.0f);
    // Two chunk columns of three chunks remain, 6 x 25 = 150, including the tile that had been
    // destroyed.
    EXPECT_EQ(Summary().Tiles, 150u);
    ASSERT_NE(TileHitAt(15.0f, 10.0f), nullptr);
}

TEST_F(WorldMapFixture, NothingHappensPerFrameBeforeTheFirstLoad) {
    // The position is past the southern edge, so after a first load this same step would change
    // the map.
    Walk({0.0f, 0.0f, -2481.0f});
    EXPECT_EQ(Player.MapId, 0);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(WorldMapFixture, OnTheEdgeNothingChangesAndOneUnitBeyondLandsOnTheSouthMap) {
    Enter();
    Walk({12.0f, 0.0f, -2480.0f});
    EXPECT_EQ(World->CurrentWorldPlace(), WorldPlace::Center);

    Walk({12.0f, 0.0f, -2481.0f});
    EXPECT_EQ(World->CurrentWorldPlace(), WorldPlace::South);
    EXPECT_EQ(Player.MapId, 1);
    // x = 12 is carried over and only z jumps, from -2481 to 2450 on the northern side of the
    // south map.
    EXPECT_EQ(Player.CurrentPosition, Vector3(12.0f, 0.0f, 2450.0f));
    EXPECT_EQ(Overlay.CompassLabel, "Юг");
    EXPECT_EQ(MapPanel.Map, 1);
    EXPECT_EQ(Summary().MapName, "Юг");
}

TEST_F(WorldMapFixture, BuildingsAndShipsStandOnlyOnTheCentralMap) {
    Enter();
    EXPECT_TRUE(Sailing.ShipsShown);
    Walk({2481.0f, 0.0f, 0.0f});
    ASSERT_EQ(World->CurrentWorldPlace(), WorldPlace::East);
    EXPECT_FALSE(Sailing.ShipsShown);
    for (auto* building : Buildings) {
        EXPECT_FALSE(building->gameObject().ActiveSelf()) << building->gameObject().Name();
    }
    // The crossing had put the player at x = -2450 on the east map; going past its western edge
    // leads back and lands at x = 2450.
    Walk({-2481.0f, 0.0f, 0.0f});
    ASSERT_EQ(World->CurrentWorldPlace(), WorldPlace::Center);
    EXPECT_EQ(Player.CurrentPosition.x, 2450.0f);
    EXPECT_TRUE(Sailing.ShipsShown);
    for (auto* building : Buildings) {
        EXPECT_TRUE(building->gameObject().ActiveSelf()) << building->gameObject().Name();
    }
}

TEST_F(WorldMapFixture, AMapNumberOffTheLayoutIsIgnored) {
    Enter();
    // The layout has maps 0 to 3, so these are the nearest numbers above and below it.
    World->SetMap(4);
    World->SetMap(-1);
    EXPECT_EQ(World->CurrentWorldPlace(), WorldPlace::Center);
    EXPECT_EQ(Player.MapId, 0);
}

TEST_F(WorldMapFixture, ItemsStandOnGroundButNotOnARoadOrWhereNoTileIs) {
    Enter();
    World->SpawnItem({.x = 0.0f, .y = 0.0f, .type = "w0"});
    // The item's y is used as world z. (5, 0.5) lies on the tile at grid (1, 0), the road, while
    // (1000, -7.25) has no tile beneath it at all.
    World->SpawnItem({.x = 5.0f, .y = 0.5f, .type = "k0"});
    World->SpawnItem({.x = 1000.0f, .y = -7.25f, .type = "m0"});
    Scene.RunFrame(0.0f);

    EXPECT_THAT(Summary().Objects, ElementsAre(std::pair{'w', 1}));
    EXPECT_NE(ObjectAt(0.0f, 0.0f), nullptr);
    EXPECT_THAT(EngineLog.Text(), HasSubstr("Can't spawn item at position (5, 0.5)"));
    EXPECT_THAT(EngineLog.Text(), HasSubstr("Can't spawn item at position (1000, -7.25)"));
}

TEST_F(WorldMapFixture, EachKindGoesToItsFactoryAndOtherLettersPlaceNothing) {
    Enter();
    const float xs[] = {-10.0f, -5.0f, 0.0f, 10.0f, 15.0f, 20.0f};
    const char* types[] = {"w0", "k1", "m0", "h2", "s0", "x0"};
    for (int i = 0; i < 6; ++i) {
        World->SpawnItem({.x = xs[i], .y = 10.0f, .type = types[i]});
    }
    // The summary counts objects by the first letter of their type and lists them in letter order.
    // The unknown letter x is absent, not counted as zero.
    EXPECT_THAT(Summary().Objects, ElementsAre(std::pair{'h', 1}, std::pair{'k', 1}, std::pair{'m', 1},
                                               std::pair{'s', 1}, std::pair{'w', 1}));
    EXPECT_EQ(ObjectAt(20.0f, 10.0f), nullptr);
}

TEST_F(WorldMapFixture, AFailingItemIsLoggedByKindAndTheOthersArePlaced) {
    Enter();
    // Each item has its own position and none is on the road, so the only reason for a failure is
    // the type ending in 9. The last one shows that earlier failures do not block later items.
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w9"});
    World->SpawnItem({.x = 0.0f, .y = 10.0f, .type = "k9"});
    World->SpawnItem({.x = 0.0f, .y = 15.0f, .type = "m9"});
    World->SpawnItem({.x = 0.0f, .y = 20.0f, .type = "h9"});
    World->SpawnItem({.x = 5.0f, .y = 5.0f, .type = "s9"});
    World->SpawnItem({.x = 5.0f, .y = 10.0f, .type = "w1"});
    const std::string log = EngineLog.Text();
    EXPECT_THAT(log, HasSubstr("Can't spawn tree for type w9"));
    EXPECT_THAT(log, HasSubstr("Can't spawn stone for type k9"));
    EXPECT_THAT(log, HasSubstr("Can't spawn mushroom for type m9"));
    EXPECT_THAT(log, HasSubstr("Can't spawn herb for type h9"));
    EXPECT_THAT(log, HasSubstr("Can't spawn chest for type s9"));
    EXPECT_THAT(Summary().Objects, ElementsAre(std::pair{'w', 1}));
}

TEST_F(WorldMapFixture, ASecondItemWithAStoredIdIsLoggedAndDoesNotStay) {
    Enter();
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w0"});
    // An id comes from the position, so a stone at the tree's spot has the tree's id even though
    // the kind differs.
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "k0"});
    Scene.RunFrame(0.0f);
    EXPECT_THAT(EngineLog.Text(), HasSubstr("Can't spawn stone for type k0"));
    EXPECT_THAT(Summary().Objects, ElementsAre(std::pair{'w', 1}));
    // The factory made both objects, so the list has two entries; just one is still alive, since
    // the rejected stone was destroyed rather than left in the scene.
    EXPECT_EQ(std::count_if(Made.begin(), Made.end(), [](const auto& made) { return made.Get() != nullptr; }),
              1);
}

TEST_F(WorldMapFixture, ScannedItemsArePlacedActiveWithTheirMarkers) {
    Enter();
    // The ids are known before the items arrive, so placing an item must look its id up. The third
    // position is not registered and serves as the contrast.
    World->AddScannedItem(MapObjectBase::GetId(0.0f, 5.0f));
    World->AddScannedItem(MapObjectBase::GetId(0.0f, 10.0f));
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w2"});
    World->SpawnItem({.x = 0.0f, .y = 10.0f, .type = "k1"});
    World->SpawnItem({.x = 0.0f, .y = 15.0f, .type = "w2"});

    auto* tree = dynamic_cast<Interactive::TreeObject*>(ObjectAt(0.0f, 5.0f));
    auto* stone = dynamic_cast<Interactive::StoneObject*>(ObjectAt(0.0f, 10.0f));
    auto* plain = dynamic_cast<Interactive::TreeObject*>(ObjectAt(0.0f, 15.0f));
    ASSERT_TRUE(tree && stone && plain);
    EXPECT_TRUE(tree->Active);
    EXPECT_TRUE(stone->Active);
    EXPECT_FALSE(plain->Active);
    ASSERT_EQ(tree->transform().ChildCount(), 1u);
    // A tree's marker has the name of the tree's own type, while a stone's has a fixed name.
    EXPECT_EQ(tree->transform().GetChild(0)->gameObject().Name(), "w2");
    ASSERT_EQ(stone->transform().ChildCount(), 1u);
    EXPECT_EQ(stone->transform().GetChild(0)->gameObject().Name(), "ore_marker");
    // Two markers were made, both with lifetime -1, and none for the unscanned tree.
    EXPECT_THAT(Effects.Lifetimes, ElementsAre(-1.0f, -1.0f));
    EXPECT_THAT(Summary().ScannedItems, testing::SizeIs(2));
}

TEST_F(WorldMapFixture, AScannedTreeWithoutAMarkerEffectIsPlacedActiveAndUnmarked) {
    Enter();
    // From here on the effect factory returns null for this name, and placing the tree has to cope
    // with that.
    Effects.Unknown.insert("w3");
    World->AddScannedItem(MapObjectBase::GetId(0.0f, 5.0f));
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w3"});
    auto* tree = dynamic_cast<Interactive::TreeObject*>(ObjectAt(0.0f, 5.0f));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->Active);
    EXPECT_EQ(tree->transform().ChildCount(), 0u);
    EXPECT_THAT(Summary().Objects, ElementsAre(std::pair{'w', 1}));
}

TEST_F(WorldMapFixture, ARebuildTakesTheObjectsButAScannedItemStaysRevealed) {
    Enter();
    const int id = MapObjectBase::GetId(0.0f, 5.0f);
    World->AddScannedItem(id);
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w0"});
    // The step rebuilds the area. The tree's chunk stays in it, yet the tree is gone afterwards:
    // kept tiles do not mean kept objects.
    Walk({31.0f, 0.0f, 0.0f});
    Scene.RunFrame(0.0f);
    EXPECT_TRUE(Summary().Objects.empty());
    EXPECT_EQ(ObjectAt(0.0f, 5.0f), nullptr);

    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w0"});
    auto* tree = dynamic_cast<Interactive::TreeObject*>(ObjectAt(0.0f, 5.0f));
    ASSERT_NE(tree, nullptr);
    // The scanned id outlives the object, so an item placed again at the same spot is active
    // without a new scan.
    EXPECT_TRUE(tree->Active);
}

TEST_F(WorldMapFixture, ADelayedRemovalForgetsTheIdAtOnceAndDestroysTheObjectAfterTheDelay) {
    Enter();
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "h0"});
    const int id = MapObjectBase::GetId(0.0f, 5.0f);
    World->RemoveItem(id, Base::IWorldMap::ItemTakeDelay);
    EXPECT_TRUE(Summary().Objects.empty());
    // The id is already forgotten, so this cannot turn the pending removal into an immediate one.
    World->RemoveItem(id, 0.0f);

    Scene.RunFrame(0.5f);
    EXPECT_NE(ObjectAt(0.0f, 5.0f), nullptr) << "a second removal during the delay does nothing";
    // A rebuild during the delay does not touch it either.
    Walk({31.0f, 0.0f, 0.0f});
    // After 0.6 seconds in total the object still stands; the next 0.15 bring it to 0.75, past the
    // delay, and the frame after that lets the destruction finish.
    Scene.RunFrame(0.1f);
    EXPECT_NE(ObjectAt(0.0f, 5.0f), nullptr);
    Scene.RunFrame(0.15f);
    Scene.RunFrame(0.0f);
    EXPECT_EQ(ObjectAt(0.0f, 5.0f), nullptr);
}

TEST_F(WorldMapFixture, AnImmediateRemovalDestroysAtTheEndOfTheFrameAndUnknownIdsAreIgnored) {
    Enter();
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "s0"});
    // An id that was never stored is passed first, to show that it neither fails nor disturbs the
    // removal that follows.
    World->RemoveItem(12345, 0.0f);
    World->RemoveItem(MapObjectBase::GetId(0.0f, 5.0f), 0.0f);
    Scene.RunFrame(0.0f);
    EXPECT_EQ(ObjectAt(0.0f, 5.0f), nullptr);
    EXPECT_TRUE(Summary().Objects.empty());
}

TEST_F(WorldMapFixture, TreeLevelsShrinkTreesOnly) {
    Enter();
    World->SpawnItem({.x = 0.0f, .y = 5.0f, .type = "w0"});
    World->SpawnItem({.x = 0.0f, .y = 10.0f, .type = "k0"});
    World->SetTreeLevel(MapObjectBase::GetId(0.0f, 5.0f), 3);
    World->SetTreeLevel(MapObjectBase::GetId(0.0f, 10.0f), 3);
    World->SetTreeLevel(777, 3);
    // Level 3 halves the tree's scale. The stone got the same call and keeps scale 1, and the
    // unknown id 777 has no effect.
    EXPECT_EQ(ObjectAt(0.0f, 5.0f)->transform().LocalScale(), Vector3(0.5f));
    EXPECT_EQ(ObjectAt(0.0f, 10.0f)->transform().LocalScale(), Vector3(1.0f));
}

TEST_F(WorldMapFixture, OnTheSouthEasternMapTheMountainsNearThePlayerStandAsTypeZero) {
    Enter(3);
    // At the spawn point the mountain 150 units away is within reach and the one 250 away is not.
    // Its record has type 5, but it is placed as type 0 with its subtype kept.
    ASSERT_EQ(Mountains.Placed.size(), 1u);
    EXPECT_EQ(Mountains.Placed[0].Type, 0);
    EXPECT_EQ(Mountains.Placed[0].Subtype, 3);
    EXPECT_EQ(Summary().Mountains, 1u);

    // From here the first mountain is about 180 units away and the second 150, so both are in
    // reach. The standing one is removed and placed again, which makes three placements in total,
    // the last being subtype 4.
    Walk({0.0f, 0.0f, 100.0f});
    EXPECT_EQ(Mountains.Removals, 1);
    ASSERT_EQ(Mountains.Placed.size(), 3u);
    EXPECT_EQ(Mountains.Placed[2].Subtype, 4);
}

TEST_F(WorldMapFixture, NoMountainsOnTheOtherMaps) {
    Enter(0);
    // The same walk places mountains on map 3, so an empty list here comes from the map and not
    // from the distance.
    Walk({0.0f, 0.0f, 100.0f});
    EXPECT_TRUE(Mountains.Placed.empty());
}

} // namespace
} // namespace WorldMapTest
