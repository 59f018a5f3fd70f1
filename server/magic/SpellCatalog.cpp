/*
 * Looks up spells by pid and towns by number with scans that return the first match, which
 * SpellCatalogReader relies on to find repeats.
 */
#include "server/magic/SpellCatalog.h"

#include <algorithm>

namespace TuvraServer {

const SpellKind* SpellCatalog::Find(std::string_view pid) const {
    const auto found = std::find_if(_spells.begin(), _spells.end(),
                                    [pid](const SpellKind& spell) { return spell.Pid == pid; });
    // Points into the catalog's own vector, so it must not outlive the catalog.
    return found == _spells.end() ? nullptr : &*found;
}

const Town* SpellCatalog::FindTown(std::string_view number) const {
    const auto found = std::find_if(_towns.begin(), _towns.end(),
                                    [number](const Town& town) { return town.Number == number; });
    return found == _towns.end() ? nullptr : &*found;
}

bool SpellCatalog::Knows(const SpellKind& spell, const std::vector<std::string>& learnt) {
    // A default spell is known even when the learnt list is empty.
    return spell.Default || std::find(learnt.begin(), learnt.end(), spell.Pid) != learnt.end();
}

} // namespace TuvraServer
