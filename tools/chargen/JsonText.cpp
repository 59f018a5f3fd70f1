/*
 * Each function gives back a JSON value as plain text, and the larger ones are built by joining
 * finished pieces: a vector is an array of three numbers, an object takes values that are already
 * JSON. Callers must therefore quote strings themselves before passing them as items or members;
 * only object keys are quoted here.
 */
#include "tools/chargen/JsonText.h"

#include <charconv>

namespace Tools::CharGen::JsonText {

std::string Number(float value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives 0.1. It adds no terminating zero, hence the string built from two pointers.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(std::begin(buffer), result.ptr);
}

std::string String(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string Vector(float x, float y, float z) {
    return Array({Number(x), Number(y), Number(z)});
}

std::string Array(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + items[i];
    }
    return text + "]";
}

std::string Object(std::initializer_list<std::pair<std::string, std::string>> members) {
    // The explicit vector picks the other overload; passing the list on would call this one again.
    return Object(std::vector<std::pair<std::string, std::string>>(members));
}

std::string Object(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : members) {
        if (value.empty()) {
            continue;
        }
        text += (first ? "" : ", ") + String(key) + ": " + value;
        // Cleared only after a member is written, so skipped members leave no stray comma: an
        // empty "a" followed by "b" of 1 gives {"b": 1}.
        first = false;
    }
    return text + "}";
}

} // namespace Tools::CharGen::JsonText
