#include "panels/container/QuestPanel.h"

#include "panels/components/PanelWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

namespace TuvraClient::UI {

QuestPanel& QuestPanel::Create(Platform::Scene::GameObject& parent) {
    using Components::PanelWidgets;
    Platform::Scene::GameObject& root = PanelWidgets::Screen(parent, "QuestPanel", true);
    auto& panel = root.AddComponent<QuestPanel>();
    // The picture on the left, the text beside it, the answers across the bottom.
    panel.Picture = &PanelWidgets::Picture(root, "Picture", {-640.0f, 180.0f}, {560.0f, 560.0f});
    panel.Description = &PanelWidgets::Text(root, "Description", "", {300.0f, 180.0f}, {1240.0f, 560.0f});
    panel.AnswersContent =
        PanelWidgets::ScrollView(root, "AnswersScroll", "AnswersContent", {0.0f, -320.0f}, {1840.0f, 360.0f})
            .Content();
    return panel;
}

} // namespace TuvraClient::UI
