/*
 * Turns the session's quest messages into a screen of picture, text and answer rows, and turns
 * presses on those rows into requests. OnMessageReceived filters the messages and switches the
 * application state; UpdateQuestInfo then rebuilds the screen from one Quest, so no row of the
 * previous step is reused. Create must set the widget pointers and Construct must fill
 * _dependencies before the first redraw, which dereferences both. The counter _redraws ties a
 * picture request to the redraw that made it.
 */
#include "panels/container/QuestPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/QuestResponses.h"
#include "network/session/SessionController.h"
#include "panels/components/PanelWidgets.h"
#include "panels/container/QuestAnswerItem.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "resources/RemotePicture.h"

#include <regex>

namespace TuvraClient::UI {
namespace {

using Network::Responses::AtQuestResponse;
using Network::Responses::Quest;

// Every copy of `needle` taken out of `text`.
std::string RemoveAll(std::string text, const std::string& needle) {
    // The search resumes at the cut, so a match that a removal creates from before it is left:
    // taking "ab" out of "aabb" leaves "ab". `needle` must not be empty, or the loop would not
    // end; SplitPicture passes a whole tag, at least five characters long.
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at)) {
        text.erase(at, needle.size());
    }
    return text;
}

} // namespace

QuestPanel& QuestPanel::Create(Platform::Scene::GameObject& parent) {
    using Components::PanelWidgets;
    Platform::Scene::GameObject& root = PanelWidgets::Screen(parent, "QuestPanel", true);
    auto& panel = root.AddComponent<QuestPanel>();
    // The picture on the left, the text beside it, the answers across the bottom.
    panel.Picture = &PanelWidgets::Picture(root, "Picture", {-640.0f, 180.0f}, {512.0f, 320.0f});
    panel.Picture->gameObject().SetActive(false);
    panel.Description = &PanelWidgets::Text(root, "Description", "", {300.0f, 180.0f}, {1240.0f, 560.0f});
    panel.AnswersContent =
        PanelWidgets::ScrollView(root, "AnswersScroll", "AnswersContent", {0.0f, -320.0f}, {1840.0f, 360.0f})
            .Content();
    return panel;
}

void QuestPanel::Construct(const Dependencies& dependencies) {
    // Dependencies has reference members, so it can be copied but not assigned; emplace builds the
    // copy in place. This comes before subscribing because the handler reads it. The state
    // machine, quest state and session must outlive their use here.
    _dependencies.emplace(dependencies);
    _messages = dependencies.Session.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
}

void QuestPanel::OnMessageReceived(const Network::IncomingMessage& message) {
    try {
        const Network::APIResponse& envelope = message.Envelope();
        if (!envelope.Success()) {
            return;
        }
        Base::AppFSM::ApplicationFSM& fsm = _dependencies->ApplicationFsm;
        if (envelope.a == "at_in" || envelope.a == "at_reply") {
            // Read before switching, so an answer that cannot be read leaves the application where it is.
            const auto answer = message.Read<AtQuestResponse>();
            // A repeated "at_in" redraws without entering the quest state again, and "at_reply"
            // does not change the state at all.
            if (envelope.a == "at_in" && !fsm.IsCurrent(_dependencies->QuestState)) {
                fsm.ChangeState(_dependencies->QuestState);
            }
            // A missing quest is drawn as an empty one, with the exit row still there to leave by.
            UpdateQuestInfo(answer.quest.value_or(Quest{}));
        } else if (envelope.a == "at_out" && fsm.PrevState() != nullptr) {
            fsm.ChangeState(fsm.PrevState());
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("QuestPanel: a quest answer could not be read: ") + error.what());
    }
}

QuestPanel::DescriptionParts QuestPanel::SplitPicture(std::string_view description) {
    static const std::regex PictureTag("<img[^>]*>");
    static const std::regex QuotedValue("\"[^\"]*\"");
    const std::string text(description);
    std::smatch tag;
    if (!std::regex_search(text, tag, PictureTag)) {
        return {std::nullopt, text};
    }
    const std::string tagText = tag.str();
    std::smatch quoted;
    std::string path;
    if (std::regex_search(tagText, quoted, QuotedValue)) {
        const std::string value = quoted.str();
        path = value.substr(1, value.size() - 2);
    }
    return {path, RemoveAll(text, tagText)};
}

void QuestPanel::UpdateQuestInfo(const Quest& quest) {
    // Raised first, so a picture still loading for the previous quest fails its check in
    // ShowPicture.
    ++_redraws;
    ClearAnswers();
    Picture->gameObject().SetActive(false);
    const DescriptionParts parts = SplitPicture(quest.description.value_or(""));
    ShowPicture(parts.PicturePath);
    Description->SetText("<b>" + quest.header.value_or("") + "</b>\n\n" + parts.Text);

    Network::SessionController& session = _dependencies->Session;
    // Distance from the top of the list to the next row. With two answers and an exit row, each 60
    // high, the rows start at 50, 115 and 180, and the content becomes 180 + 60 + 50 = 290 high.
    float offset = Padding;
    for (const std::vector<std::string>& reply :
         quest.replies.value_or(std::vector<std::vector<std::string>>{})) {
        if (reply.size() < 2) {
            Platform::Log::Warning("QuestPanel: an answer row without an index and a text was left out");
            continue;
        }
        // Numbered by the rows kept so far, so a skipped reply leaves no gap in the names or the
        // layout.
        QuestAnswerItem& row = AddAnswer("Answer" + std::to_string(_answerItems.size()), reply[1], offset);
        // Sends back the index the server gave, not the row's position; it is copied because
        // `reply` is gone by the time of a press.
        row.Clicked.Subscribe([&session, index = reply[0]] {
            Network::Requests::AtReplyRequest request;
            request.idx = index;
            session.SendMsg(request.ToString());
        });
        offset += row.Size().y + Spacing;
    }
    QuestAnswerItem& exit = AddAnswer("AnswerExit", ExitLabel, offset);
    exit.Clicked.Subscribe([&session] { session.SendMsg(Network::Requests::AtExitRequest{}.ToString()); });
    AnswersContent->SetHeight(offset + exit.Size().y + Padding);
}

QuestAnswerItem& QuestPanel::AddAnswer(std::string name, const std::string& label, float offset) {
    QuestAnswerItem& row = QuestAnswerItem::Create(AnswersContent->gameObject(), std::move(name));
    row.Init(label);
    row.SetPosition({0.0f, -offset});
    _answerItems.push_back(row.Handle().As<QuestAnswerItem>());
    return row;
}

void QuestPanel::ShowPicture(const std::optional<std::string>& path) {
    if (!path) {
        return;
    }
    const Services::RemotePicture pictures(_dependencies->ResourceProvider, _dependencies->GifProvider);
    // A picture that arrives after a later redraw belongs to a step no longer shown.
    pictures.SetImage(_dependencies->SiteAddress + *path, *Picture,
                      [panel = Handle().As<QuestPanel>(), redraw = _redraws] {
                          // With _redraws at 3 when the request starts, one more redraw makes it 4
                          // and the result false. The weak handle covers a panel destroyed in the
                          // meantime.
                          const QuestPanel* shown = panel.Get();
                          return shown != nullptr && shown->_redraws == redraw;
                      });
}

void QuestPanel::ClearAnswers() {
    for (const auto& item : _answerItems) {
        if (QuestAnswerItem* row = item.Get()) {
            gameObject().GetScene().Destroy(row->gameObject());
        }
    }
    _answerItems.clear();
}

std::vector<QuestAnswerItem*> QuestPanel::Answers() const {
    std::vector<QuestAnswerItem*> rows;
    for (const auto& item : _answerItems) {
        // A row marked for destruction can still be reachable through its handle, so both checks
        // are needed.
        if (QuestAnswerItem* row = item.Get(); row != nullptr && !row->gameObject().IsDestroyed()) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace TuvraClient::UI
