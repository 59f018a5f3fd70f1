/*
 * Builds one pressable row of the bag's item list and keeps the data the panel needs when it is
 * pressed. Create makes the row with its button, icon and empty label; Init then stores the item's
 * fields, sets the label and forwards presses to Clicked. Init only records the picture's address:
 * fetching the icon is left to the caller.
 */
#include "panels/bag/BagItem.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::Bag {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

namespace {

// Room for the icon, left of the name.
constexpr float TextIndent = BagItem::IconSize + 30.0f;

} // namespace

std::string DescribeItem(const std::string& name, const std::string& description) {
    return "<b>" + name + "</b>\n" + description;
}

BagItem& BagItem::Create(GameObject& content) {
    GameObject& row = WidgetBuilder::ListRow(content, "BagItem", CustomListItem::DefaultPadding);
    WidgetBuilder::Background(row, WidgetBuilder::ControlColor);
    auto& item = row.AddComponent<BagItem>();
    item.Button = &row.AddComponent<Platform::UI::Button>();

    GameObject& icon = WidgetBuilder::Rect(row, "Icon", {}, Vector2(IconSize));
    RectTransform& iconRect = *RectTransform::Of(icon);
    iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    iconRect.SetAnchoredPosition({15.0f + IconSize / 2.0f, 0.0f});
    item.Icon = &icon.AddComponent<Platform::UI::Image>();
    item.Icon->SetColor({1.0f, 1.0f, 1.0f, 1.0f});

    Platform::UI::RichText& label = WidgetBuilder::Label(row, "Label", "", PanelWidgets::TextFontSize);
    // TextIndent is 64 + 30 = 94, so the size delta is -114 and the shift 47. On a label stretched
    // over the row with a centred pivot that leaves 57 + 47 = 104 units on the left, clear of the
    // icon ending at 79, and 10 on the right.
    RectTransform::Of(label.gameObject())->SetSizeDelta({-TextIndent - 20.0f, 0.0f});
    RectTransform::Of(label.gameObject())->SetAnchoredPosition({TextIndent / 2.0f, 0.0f});
    label.SetAlignment(Platform::UI::HorizontalAlignment::Left, Platform::UI::VerticalAlignment::Middle);
    label.SetWordWrap(true);
    item.Text = &label;
    return item;
}

void BagItem::Init(int id, int type, const std::string& itemName, const std::string& pictureUrl,
                   const std::string& description, const std::string& dhand) {
    _id = id;
    Type = type;
    PictureUrl = pictureUrl;
    // Kept already formatted, since the panel shows this text unchanged when the row is pressed;
    // the row itself shows the bare name.
    Description = DescribeItem(itemName, description);
    DoubleHanded = dhand == "1";
    gameObject().SetName("BagItem" + std::to_string(id));
    if (Text != nullptr) {
        Text->SetText(itemName);
    }
    if (Button != nullptr) {
        // Each call of Init adds a subscription, so call it once per row, or one press raises
        // Clicked several times.
        Button->OnClick.Subscribe([this] { Clicked.Raise(_id); });
    }
}

} // namespace TuvraClient::UI::Bag
