#pragma once

#include <string>

namespace TuvraClient::Gameplay {

// A character on the map, as the application controller sees it.
class ICharController {
public:
    virtual ~ICharController() = default;
    // The character's name and user id; `setUserLabel` makes the (hidden) name label above it.
    virtual void SetData(const std::string& name, const std::string& uid, bool setUserLabel) = 0;
};

} // namespace TuvraClient::Gameplay
