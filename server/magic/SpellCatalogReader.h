#pragma once

#include "server/magic/SpellCatalog.h"

#include <filesystem>

namespace TuvraServer {

// Reads magic.json; throws RulesError naming the file and the field.
class SpellCatalogReader {
public:
    static SpellCatalog Read(const std::filesystem::path& folder);
};

} // namespace TuvraServer
