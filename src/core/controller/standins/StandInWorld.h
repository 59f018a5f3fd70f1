#pragma once

#include "characters/sailing/ISailingController.h"
#include "core/IScreenSleepControl.h"
#include "core/controller/IWorldMap.h"
#include "environment/IManagerSeasonsYear.h"
#include "map/Transformation.h"

#include <vector>

namespace TuvraClient::Base::StandIns {

// Remembers what the controller asked of the world map; places nothing. Converts positions with the
// real chunk transformation of a 201 x 201 chunk map until map files exist.
class StandInWorldMap final : public IWorldMap {
public:
    static constexpr float ChunksPerSide = 201.0f;

    StandInWorldMap();

    struct MapLoad {
        Platform::Scene::Vector3 Center;
        int SpawnMapId;
    };
    struct Removal {
        int Id;
        float Delay;
        bool operator==(const Removal&) const = default;
    };
    struct TreeLevel {
        int Id;
        int Level;
        bool operator==(const TreeLevel&) const = default;
    };

    void RequestMap(const Platform::Scene::Vector3& center, int spawnMapId) override {
        Loads.push_back({center, spawnMapId});
    }
    void SpawnItem(const Network::Responses::ItemRow& item) override { Spawned.push_back(item); }
    void RemoveItem(int id, float delay) override { Removed.push_back({id, delay}); }
    void SetTreeLevel(int id, int level) override { TreeLevels.push_back({id, level}); }
    void UpdatePlayer() override { ++Updates; }
    Network::IntPoint WorldToChunkPos(const Platform::Scene::Vector3& position) const override;

    std::vector<MapLoad> Loads;
    std::vector<Network::Responses::ItemRow> Spawned;
    std::vector<Removal> Removed;
    std::vector<TreeLevel> TreeLevels;
    int Updates = 0;

private:
    Environment::Map::Transformation _transformation;
};

class StandInSailingController final : public Gameplay::Sailing::ISailingController {
public:
    struct Ship {
        int Id;
        Platform::Scene::Vector3 Position;
        float Angle;
    };

    void SpawnShip(int id, const Platform::Scene::Vector3& position, float angle) override {
        Ships.push_back({id, position, angle});
    }

    std::vector<Ship> Ships;
};

class StandInManagerSeasonsYear final : public Environment::Weather::IManagerSeasonsYear {
public:
    void SetCurrentSeason(Environment::Weather::SeasonType season) override { _season = season; }
    Environment::Weather::SeasonType CurrentSeason() const override { return _season; }

private:
    Environment::Weather::SeasonType _season = Environment::Weather::SeasonType::Summer;
};

class StandInScreenSleep final : public IScreenSleepControl {
public:
    void KeepScreenOn() override { KeptOn = true; }

    bool KeptOn = false;
};

} // namespace TuvraClient::Base::StandIns
