#pragma once

#include "map/objects/MissingPresetError.h"
#include "map/objects/ObjectPreset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Environment::Map::Object::Interactive {

// The steps every object factory shares: the preset of the type, its template made through the library, and
// the kind's component on the new object. Throws MissingPresetError for a type without a preset, the
// library's TemplateError for a bad template, and std::runtime_error for a template without the component
// (the object made from it is destroyed again).
template <class Kind>
Kind& InstantiatePreset(Platform::Scene::TemplateLibrary& library, const std::vector<ObjectPreset>& presets,
                        std::string_view kindName, std::string_view type) {
    const ObjectPreset* preset = FindPreset(presets, type);
    if (preset == nullptr) {
        throw MissingPresetError(kindName, type);
    }
    Platform::Scene::GameObject& object = library.Instantiate(preset->Template);
    if (Kind* component = object.GetComponent<Kind>()) {
        return *component;
    }
    object.GetScene().Destroy(object);
    throw std::runtime_error("Template " + preset->Template + " for " + std::string(kindName) + " type " +
                             std::string(type) + " has no " + std::string(kindName) + " component");
}

} // namespace Environment::Map::Object::Interactive
