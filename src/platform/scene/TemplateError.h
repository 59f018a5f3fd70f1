#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Scene {

// A template that can't be loaded or instantiated. The message names the template and, when one is to
// blame, the field: "template 'tree_oak': field 'components[1].size': expected an array of 3 numbers".
class TemplateError : public std::runtime_error {
public:
    TemplateError(const std::string& templateName, const std::string& field, const std::string& problem);
    TemplateError(const std::string& templateName, const std::string& problem);

    const std::string& TemplateName() const { return _templateName; }
    // The path of the field to blame ("children[0].layer"); empty when the whole template is.
    const std::string& Field() const { return _field; }

private:
    std::string _templateName;
    std::string _field;
};

} // namespace Platform::Scene
