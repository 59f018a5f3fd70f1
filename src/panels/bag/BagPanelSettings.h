#pragma once

#include <string>
#include <vector>

namespace TuvraClient::UI {

// The gathered resources the client knows by key: the name and packaged picture a plain count in the
// server's "bag" object is shown with.
struct BagPanelSettings {
    struct CollectedItem {
        std::string Type;    // the resource's key
        std::string Name;    // shown
        std::string Picture; // a packaged picture's name
    };

    std::vector<CollectedItem> Items;

    // The entry of `type`; the first entry for a key that is not listed (an empty list gives an
    // entry with nothing in it).
    const CollectedItem& GetItemByType(const std::string& type) const;

    // The game's own resources: gold, wood, stone and the three ores.
    static BagPanelSettings Packaged();
};

} // namespace TuvraClient::UI
