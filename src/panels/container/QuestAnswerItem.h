#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// One answer the player can give in a quest conversation: a button-like row with the answer's text.
// Rows hang from the top of their list's content.
class QuestAnswerItem : public Platform::Scene::Component {
public:
    static constexpr Platform::Scene::Vector2 RowSize{1700.0f, 60.0f};

    // Raised when the row is pressed.
    Platform::Event<> Clicked;

    // Builds a row named `name` under `content`, at the content's top, with its "Label".
    static QuestAnswerItem& Create(Platform::Scene::GameObject& content, std::string name);

    Platform::UI::RichText* Label = nullptr;

    // Sets the text and makes a press of the row raise Clicked.
    void Init(const std::string& label);
    Platform::Scene::Vector2 Size() const;
    Platform::Scene::Vector2 Position() const;
    void SetPosition(Platform::Scene::Vector2 position);

    std::string TypeName() const override { return "QuestAnswerItem"; }

private:
    Platform::UI::Button* _button = nullptr;
};

} // namespace TuvraClient::UI
