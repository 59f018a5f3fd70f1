#pragma once

#include "platform/scene/Component.h"

#include <optional>
#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
class RectTransform;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// One row of the magic and abilities lists: the entry's name and the button that casts or uses it. The
// row is as high as its rectangle, whatever its text.
class MagicListItem : public Platform::Scene::Component {
public:
    static constexpr float RowHeight = 90.0f;
    static constexpr float IconSize = 64.0f;

    // Builds a row "name" hanging from the top of `content` across its width: "Icon" (hidden until its
    // picture is there) and "Text" on the left, "CastButton" on the right.
    static MagicListItem& Create(Platform::Scene::GameObject& content, std::string name);

    Platform::UI::Image* Icon = nullptr;
    Platform::UI::RichText* Text = nullptr;
    Platform::UI::Button* CastButton = nullptr;

    // Shows the label; an absent one shows as empty.
    void Init(const std::optional<std::string>& label);
    // The label alone for a negative count, otherwise "label (count)".
    void Init(const std::optional<std::string>& label, int count);

    // What Init(label, count) shows.
    static std::string Label(const std::optional<std::string>& label, int count);

    float Height() const;
    // Places the row at (0, offset) from its anchors.
    void SetVerticalOffset(float offset);

    std::string TypeName() const override { return "MagicListItem"; }

private:
    Platform::UI::RectTransform* _rectTransform = nullptr;
};

} // namespace TuvraClient::UI
