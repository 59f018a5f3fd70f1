#pragma once

#include "platform/scene/Math.h"

#include <memory>
#include <vector>

namespace TuvraClient::Base {

// A mountain standing on the south-eastern map.
class IPlacedMountain {
public:
    virtual ~IPlacedMountain() = default;
    // Takes the mountain away and shows the tiles it hid again.
    virtual void Remove() = 0;
};

// The packaged mountain list and the making of the mountains it names.
class IMountainPlacer {
public:
    struct Record {
        Platform::Scene::Vector3 Point{0.0f};
        int Type = 0;
        int Subtype = 0;
    };

    virtual ~IMountainPlacer() = default;
    virtual const std::vector<Record>& Mountains() const = 0;
    // Makes mountain (`type`, `subtype`) and stands it at `point`. Throws when there is no such mountain.
    virtual std::unique_ptr<IPlacedMountain> Place(int type, int subtype,
                                                   const Platform::Scene::Vector3& point) = 0;
};

} // namespace TuvraClient::Base
