#pragma once

#include "app/driver/ClientSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::WorldSpaceBattle {
class WorldSpaceBattleVisualizer;
}

namespace TuvraClient::Launcher {

// The "worldField" member of the state while the battle field in the world is the battle view:
// {"shown": bool, "cells": [columns, rows], "marker": [x, y] or null, "obstacles": [[x, y], ...],
// "fighters": [{"id", "cell": [x, y], "walking": bool}, ...] in the state's order, "cameraTarget": the
// id of the fighter the camera orbits, or null}. Reach the pieces with driver paths such as
// "WorldSpaceBattleVisualizer/Cell_2_1", "WorldSpaceBattleVisualizer/CellMarker",
// "WorldSpaceBattleVisualizer/Obstacle_3_0" and "WorldSpaceBattleVisualizer/User 7".
class WorldFieldSection final : public ISnapshotSection {
public:
    struct Cell {
        int X = 0;
        int Y = 0;
    };
    struct Fighter {
        std::string Id;
        Cell At;
        bool Walking = false;
    };
    struct Summary {
        bool Shown = false;
        Cell Size;
        std::optional<Cell> Marker;
        std::vector<Cell> Obstacles;
        std::vector<Fighter> Fighters;
        std::optional<std::string> CameraTarget;
    };

    explicit WorldFieldSection(Summary summary) : _summary(std::move(summary)) {}
    static Summary Of(const WorldSpaceBattle::WorldSpaceBattleVisualizer& field);

    std::string Key() const override { return "worldField"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
