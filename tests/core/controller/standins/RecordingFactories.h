#pragma once

#include "core/controller/standins/StandInCharacters.h"

#include <memory>
#include <string>
#include <vector>

namespace TuvraClient::Base::StandIns {

// Makes stand-in characters and keeps each, so tests can see how they were made and named.
class RecordingCharacterFactory final : public Gameplay::ICharacterFactory {
public:
    std::shared_ptr<Gameplay::ICharController> Create(int race, int accLvl, bool male) override {
        Created.push_back(std::make_shared<StandInCharController>(race, accLvl, male));
        return Created.back();
    }

    std::vector<std::shared_ptr<StandInCharController>> Created;
};

// Makes stand-in remote players and keeps each, also after it was disposed.
class RecordingNetworkPlayerFactory final : public Gameplay::INetworkPlayerFactory {
public:
    std::shared_ptr<Gameplay::INetworkPlayer> Create(const std::string& uid, int race, int accLvl,
                                                     bool male) override {
        Created.push_back(std::make_shared<StandInNetworkPlayer>(uid, race, accLvl, male));
        return Created.back();
    }

    std::vector<std::shared_ptr<StandInNetworkPlayer>> Created;
};

} // namespace TuvraClient::Base::StandIns
