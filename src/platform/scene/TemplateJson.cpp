#include "platform/scene/TemplateJson.h"

#include "platform/scene/TemplateError.h"

#include <simdjson.h>
#include <string>

namespace Platform::Scene {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

std::string ChildPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

TemplateValue Convert(const std::string& templateName, element source, const std::string& path) {
    TemplateValue value;
    switch (source.type()) {
    case element_type::OBJECT:
        value.Type = TemplateValue::Kind::Object;
        for (simdjson::dom::key_value_pair field : simdjson::dom::object(source)) {
            const std::string fieldPath = ChildPath(path, field.key);
            if (value.Get(field.key) != nullptr) {
                throw TemplateError(templateName, fieldPath, "appears twice");
            }
            value.Fields.emplace_back(std::string(field.key), Convert(templateName, field.value, fieldPath));
        }
        break;
    case element_type::ARRAY: {
        value.Type = TemplateValue::Kind::Array;
        std::size_t index = 0;
        for (element item : simdjson::dom::array(source)) {
            value.Items.push_back(Convert(templateName, item, path + "[" + std::to_string(index++) + "]"));
        }
        break;
    }
    case element_type::INT64:
        value.Type = TemplateValue::Kind::Number;
        value.Number = static_cast<double>(std::int64_t(source));
        value.IsInteger = true;
        break;
    case element_type::UINT64:
        value.Type = TemplateValue::Kind::Number;
        value.Number = static_cast<double>(std::uint64_t(source));
        value.IsInteger = true;
        break;
    case element_type::DOUBLE:
        value.Type = TemplateValue::Kind::Number;
        value.Number = double(source);
        break;
    case element_type::STRING:
        value.Type = TemplateValue::Kind::String;
        value.Text = std::string(std::string_view(source));
        break;
    case element_type::BOOL:
        value.Type = TemplateValue::Kind::Bool;
        value.Boolean = bool(source);
        break;
    case element_type::NULL_VALUE:
        break;
    }
    return value;
}

} // namespace

TemplateValue ParseTemplateJson(const std::string& templateName, std::string_view text) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(text);
    element root;
    if (const auto error = parser.parse(padded).get(root); error != simdjson::SUCCESS) {
        throw TemplateError(templateName,
                            std::string("is not valid JSON: ") + simdjson::error_message(error));
    }
    return Convert(templateName, root, "");
}

} // namespace Platform::Scene
