#pragma once

#include "characters/sailing/ISailingController.h"
#include "core/IScreenSleepControl.h"
#include "core/controller/IWorldMap.h"
#include "environment/IManagerSeasonsYear.h"
#include "map/Transformation.h"

#include <vector>

namespace TuvraClient::Base::StandIns {

// A world map with nothing on it: loads, spawns and removals do nothing. Converts positions with the
// chunk transformation of a 201 x 201 chunk map until map files exist.
class StandInWorldMap final : public IWorldMap {
public:
    static constexpr float ChunksPerSide = 201.0f;

    StandInWorldMap();

    void RequestMap(const Platform::Scene::Vector3&, int) override {}
    void SpawnItem(const Network::Responses::ItemRow&) override {}
    void RemoveItem(int, float) override {}
    void SetTreeLevel(int, int) override {}
    void UpdatePlayer() override {}
    Network::IntPoint WorldToChunkPos(const Platform::Scene::Vector3& position) const override;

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
