#pragma once

#include "platform/scene/Math.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Dropdown;
class Image;
class RectTransform;
class RichText;
class ScrollRect;
class Slider;
} // namespace Platform::UI

namespace TuvraClient::UI::Components {

// The pieces the game panels share on top of WidgetBuilder: full-screen roots, framed boxes, placed
// labels and pictures, sliders, drop-downs and scroll views. Positions are centres relative to the
// parent's centre, in canvas units (laid out for the 1920 x 1080 reference area), as with WidgetBuilder.
class PanelWidgets {
public:
    using Vector2 = Platform::Scene::Vector2;

    // A button to make: its object's name, its caption and the field that keeps it.
    struct ButtonEntry {
        std::string Name;
        std::string Caption;
        Platform::UI::Button** Into;
    };

    static constexpr float Margin = 40.0f;
    static constexpr float TitleFontSize = 40.0f;
    static constexpr float TextFontSize = 28.0f;
    static constexpr Vector2 ButtonSize{220.0f, 70.0f};
    static constexpr Vector2 IconButtonSize{120.0f, 120.0f};

    // A root stretched over `parent`, hidden: panels are set up when a state first shows them. An
    // opaque screen gets a dark background that also stops presses from reaching what lies below.
    static Platform::Scene::GameObject& Screen(Platform::Scene::GameObject& parent, std::string name,
                                               bool opaque);
    // A framed rectangle holding other controls: a pop-up or a group.
    static Platform::Scene::GameObject& Box(Platform::Scene::GameObject& parent, std::string name,
                                            Vector2 center, Vector2 size);
    // A bare rectangle (a layout area or a marker).
    static Platform::UI::RectTransform& Area(Platform::Scene::GameObject& parent, std::string name,
                                             Vector2 center, Vector2 size);
    static Platform::UI::RichText& Text(Platform::Scene::GameObject& parent, std::string name,
                                        std::string text, Vector2 center, Vector2 size,
                                        float fontSize = TextFontSize);
    // The screen's caption across the top edge of `parent`.
    static Platform::UI::RichText& Title(Platform::Scene::GameObject& parent, std::string text);
    // A push button in the top right corner of `parent`.
    static Platform::UI::Button& CloseButton(Platform::Scene::GameObject& parent, std::string name);
    // Buttons of one size side by side, left to right in `entries` order, centred as a row on
    // `center`, `gap` apart; each is stored in its entry's field.
    static void ButtonRow(Platform::Scene::GameObject& parent, const std::vector<ButtonEntry>& entries,
                          Vector2 center, Vector2 buttonSize, float gap);
    static Platform::UI::Image& Picture(Platform::Scene::GameObject& parent, std::string name, Vector2 center,
                                        Vector2 size);
    // A picture over a darker track "{name}Track", empty (fill 0).
    static Platform::UI::Image& Bar(Platform::Scene::GameObject& parent, std::string name, Vector2 center,
                                    Vector2 size, const Platform::Scene::Color& color);
    static Platform::UI::Slider& Slider(Platform::Scene::GameObject& parent, std::string name, Vector2 center,
                                        Vector2 size);
    static Platform::UI::Dropdown& Dropdown(Platform::Scene::GameObject& parent, std::string name,
                                            Vector2 center, Vector2 size);
    // A vertical scroll view whose content rectangle, `contentName`, spans its width from the top down.
    static Platform::UI::ScrollRect& ScrollView(Platform::Scene::GameObject& parent, std::string name,
                                                std::string contentName, Vector2 center, Vector2 size);
};

} // namespace TuvraClient::UI::Components
