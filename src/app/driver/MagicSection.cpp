/*
 * Copies what a spell panel shows into plain rows and tabs, then writes them as JSON. Of does the
 * reading from the live panel and its items; Write uses only the copies, so it needs no panel.
 * Both row lists go through WriteRows, where an empty path marks a row that can't be pressed by
 * path.
 */
#include "app/driver/MagicSection.h"

#include "panels/magic/MagicListItem.h"
#include "panels/magic/SpellPanel.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Launcher {
namespace {

void WriteRows(Platform::Json::Writer& out, const std::vector<MagicSection::Row>& rows) {
    out.BeginArray();
    for (const MagicSection::Row& row : rows) {
        out.BeginObject();
        out.Key("text");
        out.String(row.Text);
        out.Key("cast");
        out.Bool(row.Cast);
        if (!row.Path.empty()) {
            out.Key("path");
            out.String(row.Path);
        }
        out.EndObject();
    }
    out.EndArray();
}

} // namespace

MagicSection MagicSection::Of(std::string key, const std::string& panelName, const UI::SpellPanel& panel) {
    MagicSection section;
    section._key = std::move(key);
    const std::vector<UI::SpellPanel::Tab> tabs = panel.Tabs();
    // A shown tab index past the end leaves the name empty, so "tab" is written as an empty
    // string.
    if (panel.ShownTab() < tabs.size()) {
        section._shownTab = tabs[panel.ShownTab()].Name;
    }
    for (const UI::MagicListItem* item : panel.Items()) {
        // The button's own switch decides this, so a button that exists but is turned off counts
        // as no cast.
        const bool cast = item->CastButton != nullptr && item->CastButton->gameObject().ActiveSelf();
        // The path is filled in even when cast is false; a script should look at "cast" before
        // clicking it.
        section._rows.push_back({item->Text != nullptr ? item->Text->Text() : "", cast,
                                 panelName + "/Content/" + item->gameObject().Name() + "/CastButton"});
    }
    for (const UI::SpellPanel::Tab& tab : tabs) {
        // Listed keeps a tab without a list apart from one whose list is empty: the first is
        // written as null, the second as [].
        Tab shown{tab.Name, tab.Rows.has_value(), {}};
        for (const UI::SpellPanel::Row& row : tab.Rows.value_or(std::vector<UI::SpellPanel::Row>{})) {
            shown.Rows.push_back({row.Text, row.CanCast, {}});
        }
        section._tabs.push_back(std::move(shown));
    }
    return section;
}

void MagicSection::Write(Platform::Json::Writer& out) const {
    out.BeginObject();
    out.Key("tab");
    out.String(_shownTab);
    out.Key("rows");
    WriteRows(out, _rows);
    out.Key("tabs");
    out.BeginObject();
    for (const Tab& tab : _tabs) {
        out.Key(tab.Name);
        if (tab.Listed) {
            WriteRows(out, tab.Rows);
        } else {
            out.Null();
        }
    }
    out.EndObject();
    out.EndObject();
}

} // namespace TuvraClient::Launcher
