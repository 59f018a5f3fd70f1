#include "panels/container/ContainerPanel.h"

#include "panels/components/PanelWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace TuvraClient::UI {

ContainerPanel& ContainerPanel::Create(Platform::Scene::GameObject& parent) {
    using Components::PanelWidgets;
    Platform::Scene::GameObject& root = PanelWidgets::Screen(parent, "ContainerPanel", true);
    auto& panel = root.AddComponent<ContainerPanel>();
    PanelWidgets::Title(root, "Содержимое");
    panel.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    panel.ItemsContent =
        PanelWidgets::ScrollView(root, "ItemsScroll", "ItemsContent", {0.0f, -50.0f}, {1840.0f, 880.0f})
            .Content();
    return panel;
}

} // namespace TuvraClient::UI
