/*
 * Switches an object from its inactive model to its active one, using the two parts that Awake
 * finds by the paths stored through SetModelPaths.
 */
#include "map/objects/ScannableObject.h"

#include "platform/common/Log.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

void ScannableObject::Activate() {
    // Either handle may be empty, when its path was empty or not found, so each is tested on its
    // own; Active is set regardless.
    if (Platform::Scene::GameObject* inactive = InactiveModel.Get()) {
        inactive->SetActive(false);
    }
    if (Platform::Scene::GameObject* active = ActiveModel.Get()) {
        active->SetActive(true);
    }
    Active = true;
}

void ScannableObject::SetModelPaths(std::string inactivePath, std::string activePath) {
    _inactivePath = std::move(inactivePath);
    _activePath = std::move(activePath);
}

void ScannableObject::Awake() {
    InactiveModel = FindModel(_inactivePath);
    ActiveModel = FindModel(_activePath);
}

Platform::Scene::ObjectHandle ScannableObject::FindModel(const std::string& path) const {
    // An empty path means the part was left out, so it gives no warning.
    if (path.empty()) {
        return {};
    }
    if (Platform::Scene::Transform* found = transform().Find(path)) {
        return found->gameObject().Handle();
    }
    Platform::Log::Warning("Object " + gameObject().Name() + " has no model part " + path);
    return {};
}

} // namespace Environment::Map::Object::Interactive
