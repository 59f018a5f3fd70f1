#include "app/driver/ObjectPath.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::Launcher {
namespace {

using Platform::Scene::GameObject;

// The newest live object with this name, preferring active ones.
GameObject* NewestNamed(const Platform::Scene::Scene& scene, std::string_view name) {
    GameObject* inactive = nullptr;
    const auto objects = scene.AllObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* object = *it;
        if (object->IsDestroyed() || object->Name() != name) {
            continue;
        }
        if (object->ActiveInHierarchy()) {
            return object;
        }
        if (inactive == nullptr) {
            inactive = object;
        }
    }
    return inactive;
}

} // namespace

GameObject* ResolveObjectPath(const Platform::Scene::Scene& scene, std::string_view path, std::string& error) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    if (head.empty()) {
        error = "empty path";
        return nullptr;
    }
    GameObject* root = NewestNamed(scene, head);
    if (root == nullptr) {
        error = "no object named '" + std::string(head) + "'";
        return nullptr;
    }
    if (slash == std::string_view::npos) {
        return root;
    }
    const std::string_view rest = path.substr(slash + 1);
    Platform::Scene::Transform* found = root->transform().Find(rest);
    if (found == nullptr) {
        error = "'" + std::string(head) + "' has no '" + std::string(rest) + "'";
        return nullptr;
    }
    return &found->gameObject();
}

} // namespace TuvraClient::Launcher
