#pragma once

#include "core/controller/IMountainPlacer.h"

namespace Environment::Map {
class MountainsProvider;
}
namespace Environment::Weather {
class IManagerSeasonsYear;
}

namespace TuvraClient::Base {

// The mountains of the packaged list, made from their templates by the mountain provider, as the world
// map places and removes them, each dressed for the season the scenery shows when it is placed.
class PackagedMountains final : public IMountainPlacer {
public:
    // The provider's list must be read already.
    PackagedMountains(Environment::Map::MountainsProvider& provider,
                      const Environment::Weather::IManagerSeasonsYear& seasons);

    const std::vector<Record>& Mountains() const override { return _records; }
    // Throws what the provider throws for a subtype without a template.
    std::unique_ptr<IPlacedMountain> Place(int type, int subtype,
                                           const Platform::Scene::Vector3& point) override;

private:
    Environment::Map::MountainsProvider& _provider;
    const Environment::Weather::IManagerSeasonsYear& _seasons;
    std::vector<Record> _records;
};

} // namespace TuvraClient::Base
