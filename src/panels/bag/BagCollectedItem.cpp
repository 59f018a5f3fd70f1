/*
 * Builds and fills one row of the collected resources: a picture at the left and a label with the
 * name in bold and the count. Create makes the row with an empty label; then either Init looks the
 * resource up in the settings, or InitCustomItem takes the name as given and leaves the picture to
 * the caller.
 */
#include "panels/bag/BagCollectedItem.h"

#include "panels/bag/BagPanelSettings.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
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

constexpr float TextIndent = BagCollectedItem::PictureSize + 40.0f;
// A row is read, not pressed: darker than a control's face.
constexpr Platform::Scene::Color RowColor{0.14f, 0.15f, 0.19f, 1.0f};

} // namespace

BagCollectedItem& BagCollectedItem::Create(GameObject& content) {
    GameObject& row = WidgetBuilder::ListRow(content, "CollectedItem", CustomListItem::DefaultPadding);
    WidgetBuilder::Background(row, RowColor);
    auto& item = row.AddComponent<BagCollectedItem>();

    GameObject& picture = WidgetBuilder::Rect(row, "Picture", {}, Vector2(PictureSize));
    RectTransform& pictureRect = *RectTransform::Of(picture);
    pictureRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // Half of 64 plus the margin gives 52: with a centred pivot the picture covers 20 to 84 units
    // from the row's left edge, so the label has to start beyond 84.
    pictureRect.SetAnchoredPosition({20.0f + PictureSize / 2.0f, 0.0f});
    item.Picture = &picture.AddComponent<Platform::UI::Image>();
    item.Picture->SetColor({1.0f, 1.0f, 1.0f, 1.0f});

    Platform::UI::RichText& label = WidgetBuilder::Label(row, "CountLabel", "", PanelWidgets::TextFontSize);
    RectTransform::Of(label.gameObject())->SetSizeDelta({-TextIndent - 20.0f, 0.0f});
    RectTransform::Of(label.gameObject())->SetAnchoredPosition({TextIndent / 2.0f, 0.0f});
    label.SetAlignment(Platform::UI::HorizontalAlignment::Left, Platform::UI::VerticalAlignment::Middle);
    item.CountLabel = &label;
    // CountLabel and the inherited Text point to the same label, so code that knows just the base
    // item reaches this row's text too.
    item.Text = &label;
    return item;
}

void BagCollectedItem::Init(const std::string& type, const std::string& count,
                            const BagPanelSettings& settings) {
    const BagPanelSettings::CollectedItem& entry = settings.GetItemByType(type);
    // Both ways of filling a row meet here, so the label's format is kept in one place.
    InitCustomItem(entry.Name, count);
    if (Picture != nullptr) {
        Picture->SetPicture(Platform::UI::Picture::Named(entry.Picture));
    }
}

void BagCollectedItem::InitCustomItem(const std::string& name, const std::string& count) {
    if (CountLabel != nullptr) {
        CountLabel->SetText("<b>" + name + "</b>: " + count);
    }
}

} // namespace TuvraClient::UI::Bag
