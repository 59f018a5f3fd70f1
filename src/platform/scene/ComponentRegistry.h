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
//
// A type whose fields are costly to read (material lists) may register a preparer instead: it reads the
// fields of one template component once and returns what adds the component to each new object; the
// template library keeps that for as long as it keeps the parsed template.
class ComponentRegistry {
public:
    using Factory = std::function<void(GameObject& object, const TemplateFields& fields)>;
    using Prepared = std::function<void(GameObject& object)>;
    using Preparer = std::function<Prepared(const TemplateFields& fields)>;

    ComponentRegistry();

    // A second registration of a name (either way) replaces the first and logs a warning.
    void Register(std::string typeName, Factory factory);
    void RegisterPrepared(std::string typeName, Preparer preparer);
    bool Contains(std::string_view typeName) const;
    // nullptr when `typeName` is not registered as a factory.
    const Factory* Find(std::string_view typeName) const;
    // nullptr when `typeName` is not registered as a preparer.
    const Preparer* FindPreparer(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

private:
    void ForgetEarlier(const std::string& typeName);

    std::map<std::string, Factory, std::less<>> _factories;
    std::map<std::string, Preparer, std::less<>> _preparers;
};

} // namespace Platform::Scene
