#pragma once

#include "characters/INetworkPlayer.h"

#include <memory>
#include <string>

namespace TuvraClient::Gameplay {

// Makes the controller of another player, with its character.
class INetworkPlayerFactory {
public:
    virtual ~INetworkPlayerFactory() = default;
    virtual std::shared_ptr<INetworkPlayer> Create(const std::string& uid, int race, int accLvl,
                                                   bool male) = 0;
};

} // namespace TuvraClient::Gameplay
