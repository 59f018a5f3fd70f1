/*
 * Passes a tap on to whoever subscribed to OnActivate.
 */
#include "map/buildings/ObjectActivator.h"

namespace Environment::Map::Object {

void ObjectActivator::Activate() {
    if (OnActivate.HasHandlers()) {
        OnActivate.Raise();
    }
}

} // namespace Environment::Map::Object
