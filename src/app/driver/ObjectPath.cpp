/*
 * Turns a slash-separated path into a scene object. The first segment is looked up over the whole
 * scene, and each later one is searched for below the object found before it, level by level. A
 * lookup that fails returns nullptr and fills the error text; on success the error text is left as
 * it was.
 */
#include "app/driver/ObjectPath.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <vector>

namespace TuvraClient::Launcher {
namespace {

using Platform::Scene::GameObject;

// The newest live object with this name, preferring active ones.
GameObject* NewestNamed(const Platform::Scene::Scene& scene, std::string_view name) {
    // Keeps the first inactive match of the backward walk, which is returned only if no active one
    // turns up. A caller can then tell a hidden object from a missing one.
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

// The nearest descendant with this name: children first, then grandchildren, and so on, each level in
// sibling order. Paths name fields of a panel, which need not be its direct children.
GameObject* NearestDescendant(const GameObject& from, std::string_view name) {
    // The search begins with the children of this object, so the object itself never matches.
    std::vector<const Platform::Scene::Transform*> level{&from.transform()};
    while (!level.empty()) {
        std::vector<const Platform::Scene::Transform*> next;
        for (const auto* parent : level) {
            for (Platform::Scene::Transform* child : parent->Children()) {
                if (!child->gameObject().IsDestroyed() && child->gameObject().Name() == name) {
                    return &child->gameObject();
                }
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

} // namespace

GameObject* ResolveObjectPath(const Platform::Scene::Scene& scene, std::string_view path,
                              std::string& error) {
    // Without a slash, find gives npos and the head is the whole path.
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
    GameObject* found = root;
    // For "LoginPanel/Keys/7" the head is "LoginPanel" and the rest "Keys/7", which the loop takes
    // as "Keys" and then "7". There is no stepping back: if the nearest "Keys" has no "7", the
    // lookup fails even when a deeper "Keys" has one.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    while (!rest.empty()) {
        const std::size_t next = rest.find('/');
        const std::string_view segment = rest.substr(0, next);
        found = NearestDescendant(*found, segment);
        if (found == nullptr) {
            // Names everything after the head, not just the segment that failed. The offset is in
            // range because a non-empty rest means the path had a slash.
            error = "'" + std::string(head) + "' has no '" + std::string(path.substr(head.size() + 1)) + "'";
            return nullptr;
        }
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return found;
}

} // namespace TuvraClient::Launcher
