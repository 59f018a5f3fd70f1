#pragma once

#include "platform/physics/CollisionTypes.h"

#include <string>

namespace Platform::Physics {

// Why a shape or pose can't be given to the collision world, or an empty text when it can.
std::string ShapeProblem(const Shape& shape);
std::string PoseProblem(const Pose& pose);

} // namespace Platform::Physics
