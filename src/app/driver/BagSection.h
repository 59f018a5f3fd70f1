#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>
#include <vector>

namespace TuvraClient::UI {
class BagPanel;
}

namespace TuvraClient::Launcher {

// The "bag" member of the state while the bag panel shows: health and mana as shown, the categories
// and the chosen one, the item rows, the worn items with their place on the figure, the gathered
// resources, the selected item's description and which actions it offers, and which view is up. Every
// row names the driver path that presses it.
class BagSection final : public ISnapshotSection {
public:
    struct Row {
        int Id = 0;
        std::string Text;
        std::string Path;
    };
    struct Worn {
        int Id = 0;
        int Type = 0;
        std::string Description;
        // Left, top, width and height on the figure, in canvas units from its top left corner.
        float X = 0.0f;
        float Y = 0.0f;
        float Width = 0.0f;
        float Height = 0.0f;
        std::string Path;
    };
    struct Summary {
        std::string PlayerInfo;
        std::vector<std::string> Categories;
        int SelectedType = 0;
        std::vector<Row> Items;
        std::vector<Worn> WornItems;
        std::vector<Row> Resources;
        std::string Description;
        // The shown action buttons, by their paths.
        std::vector<std::string> Actions;
        bool ResourcesView = false;
    };

    explicit BagSection(Summary summary) : _summary(std::move(summary)) {}

    static Summary Describe(const UI::BagPanel& panel);

    std::string Key() const override { return "bag"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
