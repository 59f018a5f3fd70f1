/*
 * Reads the battle field once into a plain summary and later writes that summary as JSON. Of does
 * the reading and copies out numbers, strings and flags, so Write works without the field and the
 * state stays as it was at the moment of reading. Values the field may lack, such as the marker
 * and the camera target, are kept as optionals and come out as null.
 */
#include "app/driver/WorldFieldSection.h"

#include "battle/world/CellMarker.h"
#include "battle/world/HexCell.h"
#include "battle/world/WorldBattleCamera.h"
#include "battle/world/WorldBattleObstacle.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "characters/CharController.h"
#include "platform/json/Writer.h"

namespace TuvraClient::Launcher {
namespace {

void WriteCell(Platform::Json::Writer& out, const WorldFieldSection::Cell& cell) {
    out.BeginArray();
    out.Integer(cell.X);
    out.Integer(cell.Y);
    out.EndArray();
}

} // namespace

WorldFieldSection::Summary WorldFieldSection::Of(const WorldSpaceBattle::WorldSpaceBattleVisualizer& field) {
    Summary summary;
    summary.Shown = field.IsShown();
    // The size is found by probing: x walks along row 0 until no cell answers. Cells at x = 0 to 4
    // give Size.X = 5; with no cell at {0, 0} both sizes stay 0. This counts on the first row and
    // column having no gaps.
    for (int x = 0; field.Cell({x, 0}) != nullptr; ++x) {
        summary.Size.X = x + 1;
    }
    for (int y = 0; field.Cell({0, y}) != nullptr; ++y) {
        summary.Size.Y = y + 1;
    }
    if (const WorldSpaceBattle::CellMarker* marker = field.Marker()) {
        summary.Marker = Cell{marker->Point.x, marker->Point.y};
    }
    for (const WorldSpaceBattle::WorldBattleObstacle* obstacle : field.Obstacles()) {
        summary.Obstacles.push_back({obstacle->Point.x, obstacle->Point.y});
    }
    for (const auto& fighter : field.Fighters()) {
        // A fighter without a character counts as standing still; the null test must come first.
        const bool walking = fighter.Character != nullptr &&
                             fighter.Character->CurrentAction() == Gameplay::TargetAction::Move;
        // A record without an id still gets its entry, with an empty string as the id.
        summary.Fighters.push_back(
            {fighter.Record.id.value_or(""), {fighter.Record.x, fighter.Record.y}, walking});
    }
    // A target without a CharController leaves CameraTarget empty, which Write turns into null.
    if (const Platform::Scene::GameObject* target = field.BattleCamera().Target()) {
        if (const auto* character = target->GetComponent<Gameplay::CharController>()) {
            summary.CameraTarget = character->Uid();
        }
    }
    return summary;
}

void WorldFieldSection::Write(Platform::Json::Writer& out) const {
    out.BeginObject();
    out.Key("shown");
    out.Bool(_summary.Shown);
    out.Key("cells");
    WriteCell(out, _summary.Size);
    out.Key("marker");
    if (_summary.Marker) {
        WriteCell(out, *_summary.Marker);
    } else {
        out.Null();
    }
    out.Key("obstacles");
    out.BeginArray();
    for (const Cell& obstacle : _summary.Obstacles) {
        WriteCell(out, obstacle);
    }
    out.EndArray();
    out.Key("fighters");
    out.BeginArray();
    for (const Fighter& fighter : _summary.Fighters) {
        out.BeginObject();
        out.Key("id");
        out.String(fighter.Id);
        out.Key("cell");
        WriteCell(out, fighter.At);
        out.Key("walking");
        out.Bool(fighter.Walking);
        out.EndObject();
    }
    out.EndArray();
    out.Key("cameraTarget");
    if (_summary.CameraTarget) {
        out.String(*_summary.CameraTarget);
    } else {
        out.Null();
    }
    out.EndObject();
}

} // namespace TuvraClient::Launcher
