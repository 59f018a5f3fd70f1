/*
 * Finds a resource's entry by scanning the list for its key and supplies the built-in list, whose
 * first entry, gold, is also what an unlisted key gets.
 */
#include "panels/bag/BagPanelSettings.h"

#include <algorithm>

namespace TuvraClient::UI {

const BagPanelSettings::CollectedItem& BagPanelSettings::GetItemByType(const std::string& type) const {
    // Static because a reference is returned: the empty entry has to outlive the call.
    static const CollectedItem Nothing;
    const auto found = std::find_if(Items.begin(), Items.end(),
                                    [&type](const CollectedItem& item) { return item.Type == type; });
    if (found != Items.end()) {
        return *found;
    }
    return Items.empty() ? Nothing : Items.front();
}

BagPanelSettings BagPanelSettings::Packaged() {
    return {.Items = {{"gold", "Золото", "coins"},
                      {"wood", "Древесина", "wood"},
                      {"stone", "Камень", "obstacle_rock"},
                      {"ore_k1", "Железная руда", "ore_k1"},
                      {"ore_k2", "Медная руда", "ore_k2"},
                      {"ore_k3", "Золотая руда", "ore_k3"}}};
}

} // namespace TuvraClient::UI
