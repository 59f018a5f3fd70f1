#pragma once

#include "panels/components/PanelComponent.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RectTransform;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// A quest conversation: the quest's picture and text over the rows of the answers the player can give.
// It has no close button: leaving the conversation is one of the answers.
class QuestPanel : public Components::PanelComponent {
public:
    // Builds the panel "QuestPanel", hidden, under `parent`: "Picture", "Description" and the answer
    // list "AnswersScroll/AnswersContent".
    static QuestPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* AnswersContent = nullptr;
    Platform::UI::Image* Picture = nullptr;
    Platform::UI::RichText* Description = nullptr;

    std::string TypeName() const override { return "QuestPanel"; }
};

} // namespace TuvraClient::UI
