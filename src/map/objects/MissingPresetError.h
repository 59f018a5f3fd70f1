#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Environment::Map::Object::Interactive {

// A factory was asked for an item type its preset table does not hold: "No preset for tree type w9 exists".
class MissingPresetError : public std::runtime_error {
public:
    MissingPresetError(std::string_view kind, std::string_view type)
        : std::runtime_error("No preset for " + std::string(kind) + " type " + std::string(type) +
                             " exists") {}
};

} // namespace Environment::Map::Object::Interactive
