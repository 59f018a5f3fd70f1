/*
 * Finds the fields of a parsed value by key and words its kinds for messages.
 */
#include "platform/scene/TemplateValue.h"

namespace Platform::Scene {

const TemplateValue* TemplateValue::Get(std::string_view key) const {
    if (Type != Kind::Object) {
        return nullptr;
    }
    // A linear search in document order, so the first of two equal keys wins. The result points
    // into Fields and is valid only while that vector is unchanged.
    for (const auto& [name, value] : Fields) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

const char* TemplateValue::KindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "a value";
}

} // namespace Platform::Scene
