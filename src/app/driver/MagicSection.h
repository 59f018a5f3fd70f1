#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>
#include <vector>

namespace TuvraClient::UI {
class SpellPanel;
}

namespace TuvraClient::Launcher {

// The "magic" or "abilities" member of the state while that panel shows: the tab shown and its rows as
// shown (text, whether the row has its cast button and the path that presses it), and every tab's
// entries as the last "magic" answer gives them (null for a tab the answer has no list for):
// {"tab", "rows": [{"text", "cast", "path"}], "tabs": {name: [{"text", "cast"}] | null}}.
class MagicSection final : public ISnapshotSection {
public:
    struct Row {
        std::string Text;
        bool Cast = false;
        std::string Path; // empty for a tab's entry, which has no row of its own
    };
    struct Tab {
        std::string Name;
        bool Listed = false;
        std::vector<Row> Rows;
    };

    // `panel` is named in the rows' paths by `panelName`.
    static MagicSection Of(std::string key, const std::string& panelName, const UI::SpellPanel& panel);

    std::string Key() const override { return _key; }
    void Write(Platform::Json::Writer& out) const override;

private:
    std::string _key;
    std::string _shownTab;
    std::vector<Row> _rows;
    std::vector<Tab> _tabs;
};

} // namespace TuvraClient::Launcher
