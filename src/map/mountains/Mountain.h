#pragma once

#include "map/mountains/Bounds.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace Platform::Physics {
class BoxCollider;
}
namespace Platform::Scene {
class ComponentRegistry;
}

namespace Environment::Map {

// A large decoration over the tiled ground, made of tile parts (parts carrying MapTile). Its template
// hangs the parts below its origin, the summit at 0, so Init lifts it by its height to stand on the
// ground. A mountain that cleans (ReqClean) hides the map tiles under the middle of its base, every
// 0.2 seconds while it exists, so tiles built later under it are hidden too.
class Mountain : public Platform::Scene::Component {
public:
    static constexpr double CleanInterval = 0.2;

    // A float from min to max; the lift above the ground is drawn with it.
    using RandomRange = std::function<float(float min, float max)>;

    explicit Mountain(bool reqClean = false);

    bool ReqClean;

    // Encloses the tile parts, stands the mountain at `position` raised by their height and a random
    // 0.01 to 0.06, and gives it a trigger box around the parts, 3 units lower.
    void Init(const Platform::Scene::Vector3& position);
    // The tile-hiding pass, at most once every 0.2 seconds.
    void UpdateObject();
    void Remove();

    const Bounds& GetBounds() const { return _bounds; }
    void SetRandom(RandomRange random) { _random = std::move(random); }

    std::string TypeName() const override { return "Mountain"; }

    // Registers "Mountain": "reqClean" (default false).
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);

protected:
    void Update() override { UpdateObject(); }

private:
    void HideTilesUnder(const Platform::Physics::BoxCollider& box);

    Bounds _bounds;
    double _updTs = 0.0;
    RandomRange _random;
    Platform::Physics::BoxCollider* _trigger = nullptr;
};

} // namespace Environment::Map
