#pragma once

#include "platform/scene/TemplateFields.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {

class GameObject;

// Maps the component type names used in templates to factories. A factory adds its component to the
// object and sets the fields it reads from `fields`; it throws TemplateError (via fields) for bad values.
// The scene's own types ("Animator", "AsyncProvider") are registered from the start; other subsystems
// register theirs (colliders, UI widgets, game behaviours) at composition.
class ComponentRegistry {
public:
    using Factory = std::function<void(GameObject& object, const TemplateFields& fields)>;

    ComponentRegistry();

    // A second registration of a name replaces the first and logs a warning.
    void Register(std::string typeName, Factory factory);
    bool Contains(std::string_view typeName) const;
    // nullptr when `typeName` is not registered.
    const Factory* Find(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace Platform::Scene
