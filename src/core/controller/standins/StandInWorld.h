/*
 * In-memory implementations of three game interfaces that record what they are told and do nothing
 * else. Callers act through the interface and read the result back from the fields or, for the
 * season, through its getter.
 */
#pragma once

#include "characters/sailing/ISailingController.h"
#include "core/IScreenSleepControl.h"
#include "environment/IManagerSeasonsYear.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

namespace TuvraClient::Base::StandIns {

class StandInSailingController final : public Gameplay::Sailing::ISailingController {
public:
    struct Ship {
        int Id;
        Platform::Scene::Vector3 Position;
        float Angle;
    };

    // Appends without looking for the id: spawning ship 7 twice leaves two entries with Id 7, in
    // call order.
    void SpawnShip(int id, const Platform::Scene::Vector3& position, float angle) override {
        Ships.push_back({id, position, angle});
    }
    // Changes the flag alone; Ships keeps its entries while they are hidden.
    void ShowShips(bool shown) override { ShipsShown = shown; }

    std::vector<Ship> Ships;
    bool ShipsShown = true;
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

    // Latches on the first KeepScreenOn; no method here clears it.
    bool KeptOn = false;
};

} // namespace TuvraClient::Base::StandIns
