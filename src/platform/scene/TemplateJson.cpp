/*
 * Turns JSON text into a TemplateValue tree that owns its strings. ParseTemplateJson parses the
 * text into a Json::Document and rewords a parse failure as a TemplateError. Convert then copies
 * the document depth first, carrying the path of the current value so that a repeated key can be
 * named.
 */
#include "platform/scene/TemplateJson.h"

#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/scene/TemplateError.h"

#include <optional>
#include <string>

namespace Platform::Scene {

namespace {

std::string ChildPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

TemplateValue Convert(const std::string& templateName, const Json::Value& source, const std::string& path) {
    TemplateValue value;
    switch (source.GetKind()) {
    case Json::Kind::Object:
        value.Type = TemplateValue::Kind::Object;
        for (const Json::Value::Member& field : source.Members()) {
            const std::string fieldPath = ChildPath(path, field.Key);
            // Looks among the fields added so far, so the second of two equal keys throws, before
            // its value is converted.
            if (value.Get(field.Key) != nullptr) {
                throw TemplateError(templateName, fieldPath, "appears twice");
            }
            value.Fields.emplace_back(std::string(field.Key), Convert(templateName, field.Item, fieldPath));
        }
        break;
    case Json::Kind::Array: {
        value.Type = TemplateValue::Kind::Array;
        std::size_t index = 0;
        for (const Json::Value& item : source.Elements()) {
            // Item 0 of "children" gets the path "children[0]", and its field "layer" then
            // "children[0].layer".
            value.Items.push_back(Convert(templateName, item, path + "[" + std::to_string(index++) + "]"));
        }
        break;
    }
    case Json::Kind::Integer:
        value.Type = TemplateValue::Kind::Number;
        // A double holds whole numbers exactly up to 2^53; larger ones may be rounded. IsInteger
        // keeps the fact that the source was an integer, which Number alone can't show.
        value.Number = static_cast<double>(source.AsScalar().Integer);
        value.IsInteger = true;
        break;
    case Json::Kind::Unsigned:
        value.Type = TemplateValue::Kind::Number;
        value.Number = static_cast<double>(source.AsScalar().Unsigned);
        value.IsInteger = true;
        break;
    case Json::Kind::Float:
        value.Type = TemplateValue::Kind::Number;
        value.Number = source.AsScalar().Number;
        break;
    case Json::Kind::Text:
        value.Type = TemplateValue::Kind::String;
        value.Text = std::string(source.AsScalar().Text);
        break;
    case Json::Kind::Boolean:
        value.Type = TemplateValue::Kind::Bool;
        value.Boolean = source.AsScalar().Boolean;
        break;
    case Json::Kind::Null:
        // Nothing is set, so null becomes a default-constructed TemplateValue.
        break;
    }
    return value;
}

} // namespace

TemplateValue ParseTemplateJson(const std::string& templateName, std::string_view text) {
    // Optional so that the document can be made inside the try and still be alive for Convert
    // after it.
    std::optional<Json::Document> document;
    try {
        document.emplace(Json::Document::Parse(text));
    } catch (const Json::JsonError& error) {
        throw TemplateError(templateName, std::string("is ") + error.what());
    }
    return Convert(templateName, document->Root(), "");
}

} // namespace Platform::Scene
