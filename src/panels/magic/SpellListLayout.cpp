/*
 * Builds the widgets shared by the spell screens and returns the two its caller has to keep, the
 * list's content and the close button.
 */
#include "panels/magic/SpellListLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace TuvraClient::UI {

SpellListLayout SpellListLayout::Build(Platform::Scene::GameObject& root, std::string title,
                                       const std::vector<Components::PanelWidgets::ButtonEntry>& tabs) {
    using Components::PanelWidgets;
    SpellListLayout layout;
    PanelWidgets::Title(root, std::move(title));
    layout.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    // The tab buttons are not part of the result: they reach the caller through the field pointers
    // in tabs.
    PanelWidgets::ButtonRow(root, tabs, {0.0f, 370.0f}, {300.0f, 70.0f}, 30.0f);
    layout.Content =
        PanelWidgets::ScrollView(root, "ContentScroll", "Content", {0.0f, -90.0f}, {1840.0f, 820.0f})
            .Content();
    return layout;
}

} // namespace TuvraClient::UI
