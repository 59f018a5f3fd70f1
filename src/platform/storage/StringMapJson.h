#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Storage {

using StringMap = std::map<std::string, std::string, std::less<>>;

// The file form of a flat string map: one JSON object whose members are all strings.
class StringMapJson {
public:
    // One member per line, in key order, so the file is stable and easy to read. Keys and values
    // must be valid UTF-8 (see IsValidUtf8); everything else is escaped as JSON requires.
    static std::string Write(const StringMap& values);

    // Nothing when the text is not a JSON object (`error` says why). Members that are not strings
    // are left out and their keys listed in `skippedKeys`; of repeated keys the last one wins.
    static std::optional<StringMap> Read(std::string_view text, std::string* error,
                                         std::vector<std::string>* skippedKeys = nullptr);

    static bool IsValidUtf8(std::string_view text);
};

} // namespace Platform::Storage
