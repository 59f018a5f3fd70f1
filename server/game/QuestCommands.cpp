#include "network/requests/WorldRequests.h"
#include "network/responses/QuestResponses.h"
#include "platform/common/Log.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"

#include <charconv>
#include <string>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::AtReplyRequest;
using TuvraClient::Network::Responses::AtQuestResponse;
using TuvraClient::Network::Responses::Quest;

constexpr std::string_view AcademyClosed = "Академии нечего вам сказать";
constexpr std::string_view NoSuchReply = "Такого ответа нет";

// The step the player stands at: the stored one, or the start for a player who has not begun (or whose
// stored step the book no longer has).
std::string CurrentStep(const QuestBook& book, const Account& player) {
    if (player.QuestStep && book.Find(*player.QuestStep) != nullptr) {
        return *player.QuestStep;
    }
    return book.Start;
}

// The step as the client reads it: answers numbered by their place.
AtQuestResponse View(const QuestBook& book, const QuestStep& step) {
    Quest quest;
    quest.header = step.Header;
    quest.description = step.Description;
    quest.nick = book.Nick;
    std::vector<std::vector<std::string>> replies;
    for (std::size_t i = 0; i < step.Replies.size(); ++i) {
        replies.push_back({std::to_string(i), step.Replies[i].Text});
    }
    quest.replies = std::move(replies);
    AtQuestResponse answer;
    answer.r = "1";
    answer.quest = std::move(quest);
    return answer;
}

// The answer's place among the step's replies, when `idx` names one.
std::optional<std::size_t> ReplyIndex(const std::optional<std::string>& idx, const QuestStep& step) {
    if (!idx) {
        return std::nullopt;
    }
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(idx->data(), idx->data() + idx->size(), index);
    if (error != std::errc() || end != idx->data() + idx->size() || index >= step.Replies.size()) {
        return std::nullopt;
    }
    return index;
}

// Keeps the player's step with the account, so the conversation goes on where it was left after a
// logout or a restart.
void StoreStep(ServerState& server, Account& player, const std::string& step) {
    player.QuestStep = step;
    // Read again first: the copy held may be older than a change `add-account` made, which must stay.
    server.Accounts.ReloadIfChanged();
    const Account* stored = server.Accounts.FindByLogin(player.Login);
    if (stored == nullptr) {
        return;
    }
    Account updated = *stored;
    updated.QuestStep = step;
    server.Accounts.Put(std::move(updated));
    std::string error;
    if (!server.Accounts.Save(&error)) {
        Platform::Log::Error("accounts: the quest step of " + player.Login + " not stored: " + error);
    }
}

void GiveReward(ServerState& server, const Account& player, const QuestReward& reward) {
    Platform::Log::Info("quests: " + player.Login + " is rewarded " + std::to_string(reward.Count) + " " +
                        reward.Resource);
    if (server.Inventory) {
        server.Inventory->AddResource(player.Login, reward.Resource, reward.Count);
    }
}

void HandleEnter(CommandContext& context) {
    const QuestBook& book = context.Server().Rules->Quests;
    const Account& player = *context.Session().Player;
    const QuestStep* step = book.Find(CurrentStep(book, player));
    if (step == nullptr) {
        context.Fail(AcademyClosed);
        return;
    }
    context.Answer(View(book, *step));
}

void HandleReply(CommandContext& context) {
    const AtReplyRequest request = context.Read<AtReplyRequest>();
    ServerState& server = context.Server();
    const QuestBook& book = server.Rules->Quests;
    Account& player = *context.Session().Player;
    const QuestStep* step = book.Find(CurrentStep(book, player));
    if (step == nullptr) {
        context.Fail(AcademyClosed);
        return;
    }
    const std::optional<std::size_t> index = ReplyIndex(request.idx, *step);
    if (!index) {
        context.Fail(NoSuchReply);
        return;
    }
    const std::string& nextId = step->Replies[*index].Next;
    const QuestStep& next = *book.Find(nextId);
    const bool arrived = player.QuestStep != nextId;
    StoreStep(server, player, nextId);
    if (arrived && next.Reward) {
        GiveReward(server, player, *next.Reward);
    }
    Platform::Log::Info("quests: " + player.Login + " answered and reached \"" + nextId + "\"");
    context.Answer(View(book, next));
}

} // namespace

void AddQuestCommands(CommandTable& table) {
    table.Add("at_in", CommandAccess::LoggedIn, HandleEnter);
    table.Add("at_reply", CommandAccess::LoggedIn, HandleReply);
    table.Add("at_out", CommandAccess::LoggedIn, [](CommandContext& context) { context.Succeed(); });
}

} // namespace TuvraServer
