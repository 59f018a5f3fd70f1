#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Scene {

// One value of a parsed template file, kept in document order.
struct TemplateValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind Type = Kind::Null;
    bool Boolean = false;
    double Number = 0.0;
    // True when the number was written without a fraction or exponent.
    bool IsInteger = false;
    std::string Text;
    std::vector<TemplateValue> Items;
    std::vector<std::pair<std::string, TemplateValue>> Fields;

    // The field of an object by key; nullptr when absent (or this is not an object).
    const TemplateValue* Get(std::string_view key) const;

    static const char* KindName(Kind kind);
};

} // namespace Platform::Scene
