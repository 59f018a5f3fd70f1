#pragma once

#include "server/inventory/ItemCatalog.h"

#include <filesystem>

namespace TuvraServer {

// Reads items.json from the rules folder. Keys must be unique, every item's category and worn place
// must be listed, stackable items cannot be worn and the starter kit names only known items. Throws
// RulesError naming the file and the field.
class ItemCatalogReader {
public:
    static constexpr const char* FileName = "items.json";

    static ItemCatalog Read(const std::filesystem::path& folder);
};

} // namespace TuvraServer
