/*
 * Builds one list row and lets its owner set the text, read the height and move the row. Create
 * works out the places of icon, text and button from the content's width, measured from the row's
 * centre. SpellPanel then calls Init for the label and stacks the rows through Height and
 * SetVerticalOffset. Without the text and rectangle that Create sets, Init and SetVerticalOffset
 * do nothing and Height is 0.
 */
#include "panels/magic/MagicListItem.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;

constexpr Platform::Scene::Color RowColor{0.16f, 0.17f, 0.22f, 1.0f};
constexpr float Inset = 30.0f;
constexpr Platform::Scene::Vector2 CastButtonSize{260.0f, 64.0f};

} // namespace

MagicListItem& MagicListItem::Create(Platform::Scene::GameObject& content, std::string name) {
    Platform::Scene::GameObject& row = WidgetBuilder::ListRow(content, std::move(name), RowHeight, Inset);
    auto& rect = *Platform::UI::RectTransform::Of(row);
    WidgetBuilder::Background(row, RowColor);

    auto& item = row.AddComponent<MagicListItem>();
    item._rectTransform = &rect;
    // The content's width less an inset on both sides; a content without a RectTransform gives a
    // fixed 1600.
    const float width = content.GetComponent<Platform::UI::RectTransform>() != nullptr
                            ? Platform::UI::RectTransform::Of(content)->Rect().Width - 2.0f * Inset
                            : 1600.0f;
    const float left = -width / 2.0f + Inset;
    item.Icon = &PanelWidgets::Picture(row, "Icon", {left + IconSize / 2.0f, 0.0f}, {IconSize, IconSize});
    item.Icon->gameObject().SetActive(false);
    const float textLeft = left + IconSize + Inset;
    // The text fills what the icon and the button leave, with a gap of one Inset to each. At width
    // 1600, left is -770, textLeft is -676 and textWidth is 800 - 30 - 260 - 30 + 676 = 1156, so
    // the text ends at 480 and the button begins at 510.
    const float textWidth = width / 2.0f - Inset - CastButtonSize.x - Inset - textLeft;
    item.Text = &PanelWidgets::Text(row, "Text", "", {textLeft + textWidth / 2.0f, 0.0f},
                                    {textWidth, RowHeight - 10.0f}, PanelWidgets::TextFontSize);
    item.Text->SetAlignment(Platform::UI::HorizontalAlignment::Left, Platform::UI::VerticalAlignment::Middle);
    item.Text->SetWordWrap(false);
    item.CastButton =
        &WidgetBuilder::Button(row, "CastButton", "Применить",
                               {width / 2.0f - Inset - CastButtonSize.x / 2.0f, 0.0f}, CastButtonSize);
    return item;
}

void MagicListItem::Init(const std::optional<std::string>& label) {
    if (Text != nullptr) {
        Text->SetText(label.value_or(""));
    }
}

void MagicListItem::Init(const std::optional<std::string>& label, int count) {
    Init(Label(label, count));
}

// Zero is still shown as a count: "Shield" with 0 gives "Shield (0)", with -1 just "Shield".
std::string MagicListItem::Label(const std::optional<std::string>& label, int count) {
    if (count < 0) {
        return label.value_or("");
    }
    return label.value_or("") + " (" + std::to_string(count) + ")";
}

float MagicListItem::Height() const {
    return _rectTransform != nullptr ? _rectTransform->Rect().Height : 0.0f;
}

void MagicListItem::SetVerticalOffset(float offset) {
    if (_rectTransform != nullptr) {
        _rectTransform->SetAnchoredPosition({0.0f, offset});
    }
}

} // namespace TuvraClient::UI
