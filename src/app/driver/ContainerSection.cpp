/*
 * Copies the container panel's rows into plain data and prints them as JSON, with a path for each
 * row.
 */
#include "app/driver/ContainerSection.h"

#include "panels/container/ContainerItem.h"
#include "panels/container/ContainerPanel.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Launcher {

ContainerSection::Summary ContainerSection::Of(const UI::ContainerPanel& panel) {
    Summary summary{.Shown = panel.IsShown(), .Rows = {}};
    for (const UI::ContainerItem* row : panel.Items()) {
        // The picture flag needs both an active image object and a loaded picture, so an active
        // but empty image gives false. The path is the row object's name behind a fixed prefix: a
        // row named "Row2" gives "ContainerPanel/Row2". The label, count label and image must
        // exist.
        summary.Rows.push_back({row->Label->Text(), row->CountLabel->Text(),
                                row->Picture->gameObject().ActiveSelf() && !row->Picture->Picture().IsEmpty(),
                                "ContainerPanel/" + row->gameObject().Name()});
    }
    return summary;
}

void ContainerSection::Write(Platform::Json::Writer& out) const {
    out.BeginObject();
    out.Key("shown");
    out.Bool(_summary.Shown);
    out.Key("rows");
    out.BeginArray();
    for (const Row& row : _summary.Rows) {
        out.BeginObject();
        out.Key("name");
        out.String(row.Name);
        out.Key("count");
        out.String(row.Count);
        out.Key("picture");
        out.Bool(row.Picture);
        out.Key("path");
        out.String(row.Path);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

} // namespace TuvraClient::Launcher
