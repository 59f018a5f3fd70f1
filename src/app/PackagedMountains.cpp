/*
 * Copies the provider's mountain list into plain records once, then makes a mountain from its
 * template each time one is placed. The caller gets a handle that refers to the mountain weakly,
 * so the handle neither owns it nor keeps it alive.
 */
#include "app/PackagedMountains.h"

#include "environment/IManagerSeasonsYear.h"
#include "map/mountains/Mountain.h"
#include "map/mountains/MountainsProvider.h"
#include "map/objects/SeasonalDress.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WeakRef.h"

namespace TuvraClient::Base {
namespace {

// A placed mountain may already be gone with its scene; removing it then does nothing.
class PlacedMountain final : public IPlacedMountain {
public:
    explicit PlacedMountain(Environment::Map::Mountain& mountain)
        : _mountain(Platform::Scene::MakeWeak(mountain)) {}

    void Remove() override {
        // Two checks are needed: the weak reference may be empty, or it may still give a mountain
        // whose game object is already destroyed.
        if (auto* mountain = _mountain.Get(); mountain != nullptr && !mountain->gameObject().IsDestroyed()) {
            mountain->Remove();
        }
    }

private:
    Platform::Scene::WeakRef<Environment::Map::Mountain> _mountain;
};

} // namespace

PackagedMountains::PackagedMountains(Environment::Map::MountainsProvider& provider,
                                     const Environment::Weather::IManagerSeasonsYear& seasons)
    : _provider(provider), _seasons(seasons) {
    for (const auto& config : provider.Mountains()) {
        _records.push_back({config.Point(), config.Type(), config.Subtype()});
    }
}

std::unique_ptr<IPlacedMountain> PackagedMountains::Place(int type, int subtype,
                                                          const Platform::Scene::Vector3& point) {
    Environment::Map::Mountain& mountain = _provider.InstantiateObject(type, subtype);
    mountain.Init(point);
    // The season is read at each call, so two mountains placed in different seasons are dressed
    // differently. Nothing here dresses a mountain again later.
    Environment::Map::Object::Interactive::DressForSeason(mountain.gameObject(), _seasons.CurrentSeason());
    return std::make_unique<PlacedMountain>(mountain);
}

} // namespace TuvraClient::Base
