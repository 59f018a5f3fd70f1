#pragma once

#include "platform/json/Document.h"
#include "platform/json/Value.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace TuvraServer {

// One rules file, read whole, and its fields read with their range checked. Every failure throws
// RulesError naming the file and the field ("ships.json: field 'ships[1].pos': ...").
class RulesFile {
public:
    // Throws when the file is missing, unreadable, not JSON or not an object.
    RulesFile(const std::filesystem::path& folder, std::string_view name);

    Platform::Json::Value Root() const { return _document.Root(); }

    // The member `key` of `object`; `where` is the name of `object` in messages ("" for the root).
    Platform::Json::Value Member(const Platform::Json::Value& object, std::string_view where,
                                 std::string_view key) const;
    double Number(const Platform::Json::Value& object, std::string_view where, std::string_view key,
                  double min, double max) const;
    int Integer(const Platform::Json::Value& object, std::string_view where, std::string_view key, int min,
                int max) const;
    // A text that is not empty.
    std::string Text(const Platform::Json::Value& object, std::string_view where, std::string_view key) const;

    [[noreturn]] void Fail(std::string_view field, std::string_view why) const;

    static std::string Path(std::string_view where, std::string_view key);

private:
    std::string _name;
    Platform::Json::Document _document;
};

} // namespace TuvraServer
