#pragma once

#include "network/IntPoint.h"
#include "platform/scene/Component.h"

namespace TuvraClient::WorldSpaceBattle {

// Something standing on one cell of the world-space battle field, found by a tap's ray through its
// collider.
class FieldPiece : public Platform::Scene::Component {
public:
    // The cell it stands on (column, row).
    Network::IntPoint Point;

    void Init(Network::IntPoint point) { Point = point; }
};

} // namespace TuvraClient::WorldSpaceBattle
