#pragma once

#include "characters/ICharController.h"

#include <memory>

namespace TuvraClient::Gameplay {

// Makes characters from a race code, an account level and a sex.
class ICharacterFactory {
public:
    virtual ~ICharacterFactory() = default;
    virtual std::shared_ptr<ICharController> Create(int race, int accLvl, bool male) = 0;
};

} // namespace TuvraClient::Gameplay
