/*
 * Converts between a flat string map and its JSON text. Write builds the text by hand in map
 * order, while Read parses with simdjson and tells a broken document, which gives nothing, from a
 * single unsuitable member, which is only skipped.
 */
#include "platform/storage/StringMapJson.h"

#include "platform/json/Writer.h"

#include <simdjson.h>

namespace Platform::Storage {

std::string StringMapJson::Write(const StringMap& values) {
    if (values.empty()) {
        return "{}\n";
    }
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        // The separator goes before every member but the first, because JSON allows no comma after
        // the last one.
        if (!first) {
            out += ",\n";
        }
        first = false;
        out += "  ";
        Json::Writer::AppendQuoted(out, key);
        out += ": ";
        Json::Writer::AppendQuoted(out, value);
    }
    out += "\n}\n";
    return out;
}

std::optional<StringMap> StringMapJson::Read(std::string_view text, std::string* error,
                                             std::vector<std::string>* skippedKeys) {
    auto fail = [error](std::string reason) -> std::optional<StringMap> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    simdjson::dom::parser parser;
    // simdjson may read somewhat past the end of its input, so the text is copied into a buffer
    // with spare room.
    simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (auto failure = parser.parse(padded).get(root)) {
        return fail(std::string("not valid JSON (") + simdjson::error_message(failure) + ")");
    }
    simdjson::dom::object object;
    if (root.get_object().get(object)) {
        return fail("not a JSON object");
    }
    StringMap values;
    for (simdjson::dom::key_value_pair member : object) {
        std::string_view value;
        if (member.value.get_string().get(value)) {
            if (skippedKeys != nullptr) {
                skippedKeys->emplace_back(member.key);
            }
            continue;
        }
        // The parsed strings are views into memory the parser owns, so they are copied before it
        // goes out of scope.
        values.insert_or_assign(std::string(member.key), std::string(value));
    }
    return values;
}

bool StringMapJson::IsValidUtf8(std::string_view text) {
    return simdjson::validate_utf8(text.data(), text.size());
}

} // namespace Platform::Storage
