#pragma once

#include "platform/scene/TemplateNode.h"

#include <string>
#include <string_view>

namespace Platform::Scene {

class ComponentRegistry;

// Reads a template file's text into its object tree. Throws TemplateError naming the template and the
// field for bad JSON, values of the wrong kind, unknown keys and component types `registry` doesn't know.
// Component fields are checked later, by their factories, when the template is instantiated.
TemplateNode ParseTemplate(const std::string& templateName, std::string_view text,
                           const ComponentRegistry& registry);

} // namespace Platform::Scene
