#include "characters/cameras/MinimapDisplay.h"

#include "characters/cameras/MinimapCamera.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::Color;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using UI::Components::PanelWidgets;
using UI::Components::WidgetBuilder;

constexpr Color Face{0.16f, 0.18f, 0.22f, 0.85f};
constexpr Color Rim{0.78f, 0.66f, 0.40f, 1.0f};
constexpr Color Point{0.90f, 0.88f, 0.80f, 1.0f};
constexpr Color North{0.88f, 0.20f, 0.16f, 1.0f};

GameObject& Bar(GameObject& parent, std::string name, Vector2 center, Vector2 size, const Color& color) {
    Platform::UI::Image& bar =
        WidgetBuilder::Background(WidgetBuilder::Rect(parent, std::move(name), center, size), color);
    bar.SetRaycastTarget(false);
    return bar.gameObject();
}

// A cardinal letter just inside the rim.
void Letter(GameObject& parent, const char* text, Vector2 center, const Color& color) {
    Platform::UI::RichText& label =
        PanelWidgets::Text(parent, std::string("Letter") + text, text, center, {44.0f, 40.0f}, 30.0f);
    label.SetAlignment(Platform::UI::HorizontalAlignment::Center, Platform::UI::VerticalAlignment::Middle);
    label.SetColor(color);
}

} // namespace

void MinimapDisplay::ShowMinimap(Platform::UI::RectTransform& minimap) {
    if (auto* image = minimap.gameObject().GetComponent<Platform::UI::Image>()) {
        image->SetPicture(Platform::UI::Picture::Named(MinimapCamera::TextureName));
    }
}

void MinimapDisplay::DressCompass(Platform::UI::RectTransform& compass) {
    GameObject& rose = compass.gameObject();
    // The rose turns inside an upright frame: the frame is the rim and the face, the rose only its points
    // and letters, laid out for the frame's size.
    Platform::UI::RectTransform* frame = compass.ParentRect();
    const float side = (frame != nullptr ? frame->Size() : compass.Size()).x;
    if (auto* image = rose.GetComponent<Platform::UI::Image>()) {
        image->SetColor(Color{0.0f});
    }
    if (frame != nullptr) {
        if (auto* rim = frame->gameObject().GetComponent<Platform::UI::Image>()) {
            rim->SetColor(Rim);
        }
        // Under the rose, which the frame already holds.
        Bar(frame->gameObject(), "Face", Vector2(0.0f), Vector2(side - 8.0f), Face)
            .transform()
            .SetAsFirstSibling();
    }
    // The four points: long thin bars crossing in the middle, the northern half red.
    Bar(rose, "EastWest", Vector2(0.0f), {side * 0.62f, 8.0f}, Point);
    Bar(rose, "South", {0.0f, -side * 0.155f}, {8.0f, side * 0.31f}, Point);
    Bar(rose, "North", {0.0f, side * 0.155f}, {10.0f, side * 0.31f}, North);
    Bar(rose, "Hub", Vector2(0.0f), Vector2(18.0f), Rim);
    const float edge = side * 0.5f - 24.0f;
    Letter(rose, "С", {0.0f, edge}, North);
    Letter(rose, "Ю", {0.0f, -edge}, Point);
    Letter(rose, "В", {edge, 0.0f}, Point);
    Letter(rose, "З", {-edge, 0.0f}, Point);
}

} // namespace TuvraClient::Gameplay
