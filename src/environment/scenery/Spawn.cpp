/*
 * Decides by chance whether a scenery piece stays, then scatters and turns it, all in one pass at
 * its start.
 */
#include "environment/scenery/Spawn.h"

#include "environment/scenery/IRandomSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Environment::Weather {

void Spawn::Start() {
    // At 0.3 a draw of 0.25 keeps the piece and 0.31 destroys it; at 1 it always stays, since
    // draws end at 1.
    if (_random.Value() > ProbabilityPercentage) {
        gameObject().GetScene().Destroy(gameObject());
    }
    Platform::Scene::Transform& place = transform();
    if (RandomPosition) {
        const Platform::Scene::Vector3 point = _random.InsideUnitSphere();
        // x and z are replaced, not added to, so they count from the parent's origin.
        place.SetLocalPosition({point.x * OffsetPosition, place.LocalPosition().y, point.z * OffsetPosition});
    }
    const Platform::Scene::Vector3 current = place.EulerAngles();
    const float heading = Platform::Scene::ToEuler(_random.Rotation()).y;
    place.SetEulerAngles({current.x, heading, current.z});
}

} // namespace Environment::Weather
