#pragma once

#include "core/controller/IMountainPlacer.h"

namespace Environment::Map {
class MountainsProvider;
}

namespace TuvraClient::Base {

// The mountains of the packaged list, made from their templates by the mountain provider, as the world
// map places and removes them.
class PackagedMountains final : public IMountainPlacer {
public:
    // The provider's list must be read already.
    explicit PackagedMountains(Environment::Map::MountainsProvider& provider);

    const std::vector<Record>& Mountains() const override { return _records; }
    // Throws what the provider throws for a subtype without a template.
    std::unique_ptr<IPlacedMountain> Place(int type, int subtype,
                                           const Platform::Scene::Vector3& point) override;

private:
    Environment::Map::MountainsProvider& _provider;
    std::vector<Record> _records;
};

} // namespace TuvraClient::Base
