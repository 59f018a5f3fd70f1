#pragma once

#include "map/objects/MapObjectBase.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace Environment::Map::Object::Interactive {

// A map object a scan can reveal (trees and stones): it starts with its plain model and, once revealed,
// shows its scanned model instead for good.
class ScannableObject : public MapObjectBase {
public:
    // The item type the object was made for ("w0", "k1").
    std::string Type;
    // True once revealed; never false again.
    bool Active = false;
    // Parts of the object's tree; either may be missing.
    Platform::Scene::ObjectHandle InactiveModel;
    Platform::Scene::ObjectHandle ActiveModel;

    // Hides the plain model and shows the scanned one (whichever of the two exists) and marks the object
    // revealed.
    void Activate();

    // The paths, below the object, of the two models; they are looked up when the object wakes.
    void SetModelPaths(std::string inactivePath, std::string activePath);

protected:
    void Awake() override;

private:
    Platform::Scene::ObjectHandle FindModel(const std::string& path) const;

    std::string _inactivePath;
    std::string _activePath;
};

} // namespace Environment::Map::Object::Interactive
