#pragma once

#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/scene/WeakRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RectTransform;
class RichText;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM
namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network
namespace TuvraClient::Network::Responses {
struct Quest;
}
namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services

namespace TuvraClient::UI {

class QuestAnswerItem;

// A quest conversation: the quest's picture and text over the rows of the answers the player can give,
// the last of them "Exit". The server leads it: "at_in" opens the panel (the quest state), every
// "at_reply" redraws it, "at_out" goes back to the state before. A press only sends the answer.
class QuestPanel : public Components::PanelComponent {
public:
    // Space above the first answer and below the exit row; Spacing lies between answers.
    static constexpr float Padding = 50.0f;
    static constexpr float Spacing = 5.0f;
    static constexpr const char* ExitLabel = "Exit";

    struct Dependencies {
        Base::AppFSM::ApplicationFSM& ApplicationFsm;
        Base::AppFSM::IAppState& QuestState;
        Network::SessionController& Session;
        // Null providers show no picture.
        Services::IResourceProvider* ResourceProvider = nullptr;
        Services::IGifProvider* GifProvider = nullptr;
        // The game web site's base address, ending in a slash; picture paths are joined to it.
        std::string SiteAddress;
    };

    // What a description's first picture tag names, and the text without that tag.
    struct DescriptionParts {
        std::optional<std::string> PicturePath;
        std::string Text;
    };

    // Builds the panel "QuestPanel", hidden, under `parent`: "Picture", "Description" and the answer
    // list "AnswersScroll/AnswersContent".
    static QuestPanel& Create(Platform::Scene::GameObject& parent);

    // Listens to the session's quest answers. Once.
    void Construct(const Dependencies& dependencies);

    void OnMessageReceived(const Network::IncomingMessage& message);
    // Redraws the text, the picture and the answers of `quest`.
    void UpdateQuestInfo(const Network::Responses::Quest& quest);

    // Finds the first "<img ...>" tag: its first double-quoted value (quotes dropped; empty when it has
    // none) and the description with every copy of that tag's text removed. Other tags stay.
    static DescriptionParts SplitPicture(std::string_view description);

    // The answer rows now shown, the exit row last; none destroyed.
    std::vector<QuestAnswerItem*> Answers() const;

    Platform::UI::RectTransform* AnswersContent = nullptr;
    Platform::UI::Image* Picture = nullptr;
    Platform::UI::RichText* Description = nullptr;

    std::string TypeName() const override { return "QuestPanel"; }

private:
    void ClearAnswers();
    // Rows are named "Answer0", "Answer1", ... and "AnswerExit", so a path reaches each.
    QuestAnswerItem& AddAnswer(std::string name, const std::string& label, float offset);
    void ShowPicture(const std::optional<std::string>& path);

    std::optional<Dependencies> _dependencies;
    std::vector<Platform::Scene::WeakRef<QuestAnswerItem>> _answerItems;
    // Counts the redraws, so a picture knows whether its step is still the one shown.
    std::uint64_t _redraws = 0;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
};

} // namespace TuvraClient::UI
