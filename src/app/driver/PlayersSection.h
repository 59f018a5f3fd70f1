#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>
#include <vector>

namespace TuvraClient::Launcher {

// The "players" member of the state: the local player's place, heading, action, run and crafting flags
// and map, and each listed remote player with its map, place, action, whether it is shown and the name
// its label shows.
class PlayersSection final : public ISnapshotSection {
public:
    struct Local {
        std::string Uid;
        int Map = 0;
        float Position[3] = {0.0f, 0.0f, 0.0f};
        // The y angle of the character's orientation, degrees in [0, 360).
        float Heading = 0.0f;
        int Action = 0;
        bool Run = false;
        bool Crafting = false;
    };
    struct Remote {
        std::string Uid;
        std::string Name;
        int Map = 0;
        float Position[3] = {0.0f, 0.0f, 0.0f};
        int Action = 0;
        bool Shown = false;
        // The name floating above the character; empty without a label.
        std::string Label;
    };

    PlayersSection(Local local, std::vector<Remote> remotes)
        : _local(std::move(local)), _remotes(std::move(remotes)) {}

    std::string Key() const override { return "players"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Local _local;
    std::vector<Remote> _remotes;
};

// The "overlay" member of the state: the build line's text and whether the scan and craft panels show.
class OverlaySection final : public ISnapshotSection {
public:
    struct Summary {
        std::string Coordinates;
        bool ScanPanel = false;
        bool CraftPanel = false;
    };

    explicit OverlaySection(Summary summary) : _summary(std::move(summary)) {}

    std::string Key() const override { return "overlay"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
