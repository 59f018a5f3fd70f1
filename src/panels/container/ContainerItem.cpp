/*
 * Builds a container row from a background, a picture and two labels, and gives access to its
 * texts and placement. Create leaves the texts empty and the picture hidden at the top of the
 * content; the caller then fills the row with Init, supplies the picture and moves the row with
 * SetPosition.
 */
#include "panels/container/ContainerItem.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

constexpr float PictureSide = 64.0f;
constexpr Platform::Scene::Color RowColor{0.16f, 0.17f, 0.21f, 1.0f};

} // namespace

ContainerItem& ContainerItem::Create(Platform::Scene::GameObject& content, std::string name) {
    Platform::Scene::GameObject& row = Components::WidgetBuilder::Rect(content, std::move(name), {}, RowSize);
    RectTransform& rect = *RectTransform::Of(row);
    // Rect anchors the row at the parent's centre; this moves anchor and pivot to the top middle.
    // The position stays {0, 0}, which now puts the row's top edge on the content's top, and the
    // size is unaffected because the anchors still coincide.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    Components::WidgetBuilder::Background(row, RowColor);
    auto& item = row.AddComponent<ContainerItem>();
    // Children are placed from the row's centre, so the left edge is at -600 and the picture's
    // centre at -600 + 30 + 32 = -538.
    const float left = -RowSize.x * 0.5f;
    // The picture is shown at its own 64-unit size, a margin in from the left edge.
    item.Picture = &PanelWidgets::Picture(row, "Picture", {left + 30.0f + PictureSide * 0.5f, 0.0f},
                                          {PictureSide, PictureSide});
    // Hidden until a picture arrives.
    item.Picture->gameObject().SetActive(false);
    // Spans -450 to 370, which leaves a gap after the picture's right edge at -506 and ends where
    // the count begins.
    item.Label = &PanelWidgets::Text(row, "Label", "", {-40.0f, 0.0f}, {820.0f, 60.0f});
    item.Label->SetAlignment(Platform::UI::HorizontalAlignment::Left,
                             Platform::UI::VerticalAlignment::Middle);
    // Centred at 470 and 200 wide, it spans 370 to 570 and so ends 30 short of the row's right
    // edge. A change to RowSize moves this label and the picture but not the name label, whose
    // place is fixed.
    item.CountLabel =
        &PanelWidgets::Text(row, "CountLabel", "", {left + RowSize.x - 130.0f, 0.0f}, {200.0f, 60.0f});
    item.CountLabel->SetAlignment(Platform::UI::HorizontalAlignment::Right,
                                  Platform::UI::VerticalAlignment::Middle);
    return item;
}

void ContainerItem::Init(const std::string& name, const std::string& count) {
    Label->SetText(name);
    CountLabel->SetText(count);
}

Vector2 ContainerItem::Size() const {
    return RectTransform::Of(gameObject())->Size();
}

Vector2 ContainerItem::Position() const {
    return RectTransform::Of(gameObject())->AnchoredPosition();
}

// Y grows upward, so a row further down the list takes a negative y.
void ContainerItem::SetPosition(Vector2 position) {
    RectTransform::Of(gameObject())->SetAnchoredPosition(position);
}

} // namespace TuvraClient::UI
