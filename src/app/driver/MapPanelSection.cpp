/*
 * Reads the state of the map panel into a Summary of plain values and writes that Summary as JSON.
 * Of needs the live panel and the objects it points to, while Write works from the stored copy
 * alone. Chunks, both the arrow's and the marked one, are written as [x, y].
 */
#include "app/driver/MapPanelSection.h"

#include "panels/map/MapPanel.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace TuvraClient::Launcher {
namespace {

void WriteChunk(Platform::Json::Writer& out, Network::IntPoint chunk) {
    out.BeginArray();
    out.Integer(chunk.x);
    out.Integer(chunk.y);
    out.EndArray();
}

} // namespace

MapPanelSection::Summary MapPanelSection::Of(const UI::MapPanel& panel) {
    const Platform::Scene::Vector2 arrow = panel.Arrow->AnchoredPosition();
    // Rounds to the nearest chunk instead of cutting off: 2.6 chunks gives 3 and -0.6 gives -1,
    // where a plain cast would give 2 and 0.
    Summary summary{
        .Shown = panel.IsShown(),
        .Map = panel.CurrentMap(),
        .ArrowChunk = {static_cast<int>(std::lround(arrow.x / UI::MapPanel::ChunkUnits)),
                       static_cast<int>(std::lround(arrow.y / UI::MapPanel::ChunkUnits))},
        .ArrowAngle = panel.ArrowAngle(),
        .Marked = std::nullopt,
        .TeleportButton = panel.TeleportButton->gameObject().ActiveSelf(),
        .MarkingAllowed = panel.IsTeleportAllowed(),
        .TeleportTo = panel.TeleportToPanel->ActiveSelf(),
    };
    // The circle decides whether a point counts as marked; with it hidden, the selected point is
    // not read and "marked" is written as null.
    if (panel.Circle->gameObject().ActiveSelf()) {
        summary.Marked = panel.SelectedPoint();
    }
    return summary;
}

void MapPanelSection::Write(Platform::Json::Writer& out) const {
    out.BeginObject();
    out.Key("shown");
    out.Bool(_summary.Shown);
    out.Key("map");
    out.Integer(_summary.Map);
    out.Key("chunk");
    WriteChunk(out, _summary.ArrowChunk);
    out.Key("arrowAngle");
    out.Float(_summary.ArrowAngle);
    out.Key("marked");
    if (_summary.Marked) {
        WriteChunk(out, *_summary.Marked);
    } else {
        out.Null();
    }
    out.Key("teleportButton");
    out.Bool(_summary.TeleportButton);
    out.Key("markingAllowed");
    out.Bool(_summary.MarkingAllowed);
    out.Key("teleportTo");
    out.Bool(_summary.TeleportTo);
    out.EndObject();
}

} // namespace TuvraClient::Launcher
