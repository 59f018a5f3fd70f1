/*
 * Copies what the bag panel shows into a plain summary and writes that summary as JSON. Describe
 * reads the live panel and keeps only text, numbers, flags and driver paths, so Write can run
 * later without touching the UI. The helpers in between turn labels, worn items and buttons into
 * those values, and one row writer serves both the items and the resources.
 */
#include "app/driver/BagSection.h"

#include "panels/bag/BagCollectedItem.h"
#include "panels/bag/BagItem.h"
#include "panels/bag/BagPanel.h"
#include "panels/bag/BagWearItem.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Launcher {
namespace {

using Platform::Json::Writer;

// A label that is not set reads as empty text, so the panel can still be described without it.
std::string TextOf(const Platform::UI::RichText* label) {
    return label != nullptr ? label->Text() : std::string();
}

// Only the object's own name follows the panel's, with no parents in between, so objects of the
// same name share a path.
std::string PathOf(const Platform::Scene::GameObject& object) {
    return "BagPanel/" + object.Name();
}

// Measures the item from the figure's top left corner, turning y from upward to downward. With a
// figure at X 20, Y 100 and height 400, its top is at 500; an item at X 60, Y 420 and height 50
// has its top at 470, which gives X 40 and Y 30.
BagSection::Worn WornOf(const UI::Bag::BagWearItem& item, const Platform::UI::RectTransform& figure) {
    const Platform::UI::Rect area = figure.Rect();
    const Platform::UI::Rect rect = Platform::UI::RectTransform::Of(item.gameObject())->Rect();
    return {.Id = item.Id(),
            .Type = item.Type,
            .Description = item.Description,
            .X = rect.X - area.X,
            .Y = (area.Y + area.Height) - (rect.Y + rect.Height),
            .Width = rect.Width,
            .Height = rect.Height,
            .Path = PathOf(item.gameObject())};
}

// Buttons that are not set or whose object is inactive are left out, and the rest keep this fixed
// order. An empty result means that no action is offered.
std::vector<std::string> ShownActions(const UI::BagPanel& panel) {
    std::vector<std::string> actions;
    for (const Platform::UI::Button* button :
         {panel.UseItemButton, panel.WearButton, panel.WearLeftHandButton, panel.TakeOffButton}) {
        if (button != nullptr && button->gameObject().ActiveSelf()) {
            actions.push_back(PathOf(button->gameObject()));
        }
    }
    return actions;
}

// Resource rows carry a filler id of 0, so they are written with withIds false to keep it from
// being read as a real one.
void WriteRows(Writer& out, const std::vector<BagSection::Row>& rows, bool withIds) {
    out.BeginArray();
    for (const BagSection::Row& row : rows) {
        out.BeginObject();
        if (withIds) {
            out.Key("id");
            out.Integer(row.Id);
        }
        out.Key("text");
        out.String(row.Text);
        out.Key("path");
        out.String(row.Path);
        out.EndObject();
    }
    out.EndArray();
}

void WriteWorn(Writer& out, const std::vector<BagSection::Worn>& worn) {
    out.BeginArray();
    for (const BagSection::Worn& item : worn) {
        out.BeginObject();
        out.Key("id");
        out.Integer(item.Id);
        out.Key("type");
        out.Integer(item.Type);
        out.Key("description");
        out.String(item.Description);
        out.Key("rect");
        // The order left, top, width, height is part of the format, since the numbers carry no
        // names of their own.
        out.BeginArray();
        for (float value : {item.X, item.Y, item.Width, item.Height}) {
            out.Float(value);
        }
        out.EndArray();
        out.Key("path");
        out.String(item.Path);
        out.EndObject();
    }
    out.EndArray();
}

} // namespace

// The labels may be null, but TypeDropdown and CollectedItemsPanel must be set, and WearContainer
// too as soon as something is worn.
BagSection::Summary BagSection::Describe(const UI::BagPanel& panel) {
    Summary summary;
    summary.PlayerInfo = TextOf(panel.PlayerInfoLabel);
    for (const auto& option : panel.TypeDropdown->Options()) {
        summary.Categories.push_back(option.Text);
    }
    summary.SelectedType = panel.SelectedType();
    for (const UI::Bag::BagItem* row : panel.Items()) {
        summary.Items.push_back({row->Id(), TextOf(row->Text), PathOf(row->gameObject())});
    }
    for (const UI::Bag::BagWearItem* item : panel.WearItems()) {
        summary.WornItems.push_back(WornOf(*item, *panel.WearContainer));
    }
    for (const UI::Bag::BagCollectedItem* row : panel.CollectedItems()) {
        summary.Resources.push_back({0, TextOf(row->CountLabel), PathOf(row->gameObject())});
    }
    summary.Description = TextOf(panel.ItemDescription);
    summary.Actions = ShownActions(panel);
    // True while the gathered resources are the view that is up; both the item rows and the
    // resource rows are collected either way.
    summary.ResourcesView = panel.CollectedItemsPanel->ActiveSelf();
    return summary;
}

// Each Key has to be followed by its value, and each Begin needs its End, or the JSON breaks. All
// nine members are written even when empty, so a reader can count on finding them.
void BagSection::Write(Writer& out) const {
    out.BeginObject();
    out.Key("playerInfo");
    out.String(_summary.PlayerInfo);
    out.Key("categories");
    out.Strings(_summary.Categories);
    out.Key("selectedType");
    out.Integer(_summary.SelectedType);
    out.Key("items");
    WriteRows(out, _summary.Items, true);
    out.Key("worn");
    WriteWorn(out, _summary.WornItems);
    out.Key("resources");
    WriteRows(out, _summary.Resources, false);
    out.Key("description");
    out.String(_summary.Description);
    out.Key("actions");
    out.Strings(_summary.Actions);
    out.Key("resourcesView");
    out.Bool(_summary.ResourcesView);
    out.EndObject();
}

} // namespace TuvraClient::Launcher
