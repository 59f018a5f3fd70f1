#pragma once

#include "map/objects/MapObjectBase.h"
#include "map/objects/SeasonalDress.h"
#include "platform/scene/Math.h"

#include <string>

namespace Environment::Map::Object::Interactive {

// A chest to open, dressed for the season it was made in.
class ChestObject : public MapObjectBase {
public:
    class Factory {
    public:
        virtual ~Factory() = default;
        // Throws for a type without a template.
        virtual ChestObject& Create(const std::string& type, const Platform::Scene::Vector3& position,
                                    Season season) = 0;
    };

    void SetSeasonType(Season season) { _seasonType = season; }
    // Puts the season's materials on every part that has a set for it.
    void TryChangeSeasonYear() { DressForSeason(gameObject(), _seasonType); }

    std::string TypeName() const override { return "ChestObject"; }

private:
    Season _seasonType = Season::Summer;
};

} // namespace Environment::Map::Object::Interactive
