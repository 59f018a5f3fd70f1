#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>
#include <vector>

namespace TuvraClient::UI {
class ContainerPanel;
}

namespace TuvraClient::Launcher {

// The "container" member of the state: whether the chest panel shows and its rows as shown (name, count,
// whether a picture shows, the row's path).
class ContainerSection final : public ISnapshotSection {
public:
    struct Row {
        std::string Name;
        std::string Count;
        bool Picture = false;
        std::string Path;
    };
    struct Summary {
        bool Shown = false;
        std::vector<Row> Rows;
    };

    explicit ContainerSection(Summary summary) : _summary(std::move(summary)) {}
    static Summary Of(const UI::ContainerPanel& panel);

    std::string Key() const override { return "container"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
