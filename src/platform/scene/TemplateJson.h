#pragma once

#include "platform/scene/TemplateValue.h"

#include <string>
#include <string_view>

namespace Platform::Scene {

// Parses the JSON text of template `templateName` into a value tree in document order. Throws
// TemplateError for text that is not JSON, and for an object with the same key twice (the field named).
TemplateValue ParseTemplateJson(const std::string& templateName, std::string_view text);

} // namespace Platform::Scene
