/*
 * Composes the whole message for the runtime_error base, and keeps the template name and the field
 * as separate members so a catcher needn't cut them out of the text.
 */
#include "platform/scene/TemplateError.h"

namespace Platform::Scene {

TemplateError::TemplateError(const std::string& templateName, const std::string& field,
                             const std::string& problem)
    : std::runtime_error("template '" + templateName + "': field '" + field + "': " + problem),
      _templateName(templateName), _field(field) {}

TemplateError::TemplateError(const std::string& templateName, const std::string& problem)
    : std::runtime_error("template '" + templateName + "': " + problem), _templateName(templateName) {}

} // namespace Platform::Scene
