#pragma once

#include "app/driver/ClientSnapshot.h"
#include "network/IntPoint.h"

#include <optional>
#include <string>

namespace TuvraClient::UI {
class MapPanel;
}

namespace TuvraClient::Launcher {

// The "mapPanel" member of the state: whether it shows, the map shown, the arrow's chunk (its place
// divided by the picture's units a chunk) and its turn on screen in degrees, the marked chunk while the
// circle shows, whether the teleport button shows, whether marking is allowed and the
// teleport-to-coordinates box shows.
class MapPanelSection final : public ISnapshotSection {
public:
    struct Summary {
        bool Shown = false;
        int Map = 0;
        Network::IntPoint ArrowChunk;
        float ArrowAngle = 0.0f;
        std::optional<Network::IntPoint> Marked;
        bool TeleportButton = false;
        bool MarkingAllowed = false;
        bool TeleportTo = false;
    };

    explicit MapPanelSection(Summary summary) : _summary(summary) {}
    static Summary Of(const UI::MapPanel& panel);

    std::string Key() const override { return "mapPanel"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
