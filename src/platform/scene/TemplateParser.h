#pragma once

#include "platform/scene/Material.h"
#include "platform/scene/TemplateNode.h"

#include <string>
#include <string_view>

namespace Platform::Scene {

class ColorPalette;
class ComponentRegistry;
class TemplateFields;

// Reads a template file's text into its object tree. Throws TemplateError naming the template and the
// field for bad JSON, values of the wrong kind, unknown keys and component types `registry` doesn't know.
// Component fields are checked later, by their factories, when the template is instantiated. Colour
// names ("@grass.summer") are looked up in `palette`.
TemplateNode ParseTemplate(const std::string& templateName, std::string_view text,
                           const ComponentRegistry& registry, const ColorPalette* palette = nullptr);

// A material object ({ "color": ..., "texture": ... }), as objects and components of templates write
// it. Throws TemplateError for bad values and unknown keys.
Platform::Scene::Material ReadMaterial(const TemplateFields& fields);

} // namespace Platform::Scene
