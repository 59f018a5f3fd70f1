#pragma once

#include "characters/IObstacle.h"
#include "map/objects/ScannableObject.h"
#include "map/objects/SeasonalDress.h"
#include "platform/scene/Math.h"

#include <string>

namespace Environment::Map::Object::Interactive {

// An ore stone to dig, dressed for the season it was made in.
// Characters walking into it retreat.
class StoneObject : public ScannableObject, public TuvraClient::Gameplay::IObstacle {
public:
    class Factory {
    public:
        virtual ~Factory() = default;
        // Throws for a type without a template.
        virtual StoneObject& Create(const std::string& type, const Platform::Scene::Vector3& position,
                                    Season season) = 0;
    };

    void SetSeasonType(Season season) { _seasonType = season; }
    // Puts the season's materials on every part that has a set for it.
    void TryChangeSeasonYear();
    // How far from its centre a digger stands: half the longer horizontal side of the stone's box
    // collider, in the collider's own units. 0 (and a log line) without a box collider.
    float GetStoppingDist() const;

    std::string TypeName() const override { return "StoneObject"; }

private:
    Season _seasonType = Season::Summer;
};

} // namespace Environment::Map::Object::Interactive
