#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Platform::UI {
class RichText;
}

namespace TuvraClient::UI::Components {

// The base of the text rows that stack in scrollable lists (chat messages, bag items): the row is as
// high as its laid-out text plus Padding.
class CustomListItem : public Platform::Scene::Component {
public:
    static constexpr float DefaultPadding = 50.0f;

    Platform::UI::RichText* Text = nullptr;
    float Padding = DefaultPadding;

    // The text's height plus Padding; Padding alone for an empty text or a row without a label.
    float ItemHeight() const;
    // Keeps the row's width and sets its height to ItemHeight.
    void Refresh();
    // Places the row at (0, offset) from its anchors.
    void SetVerticalOffset(float offset);

    std::string TypeName() const override { return "CustomListItem"; }
};

} // namespace TuvraClient::UI::Components
