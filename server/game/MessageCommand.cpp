#include "network/requests/AccountRequests.h"
#include "platform/common/Log.h"
#include "platform/json/Node.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/ServerMessages.h"
#include "server/game/WorldMessages.h"
#include "server/players/PlayerPlaces.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::ChatMessageRequest;

// The client counts its limit in UTF-16 code units, so a letter outside the basic plane counts twice.
constexpr std::size_t MessageLengthLimit = 250;

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Accounts from this level on may teleport (the client offers it to them only).
constexpr int TeleportAccountLevel = 8;
constexpr std::string_view NoTeleport = "Телепорт доступен с 8 уровня аккаунта";

std::string ActOf(const Platform::Json::Value& body) {
    if (!body.IsObject()) {
        return "";
    }
    const std::optional<Platform::Json::Value> act = body.Find("act");
    return act && act->IsText() ? std::string(act->AsText()) : "";
}

// A player without the right moves only by walking: a move that puts the character far from where it
// was going is a jump. The move right after entering another map is never one (the crossing puts the
// player at the new map's edge); ships land players on the server's own word, and a town teleport
// starts a new login at the stored place, so neither reaches this check.
bool IsForbiddenJump(ClientSession& session, const Platform::Json::Value& body) {
    const std::string act = ActOf(body);
    if (act == "chmap") {
        session.EnteredMap = true;
        return false;
    }
    if (act != "upd" || std::exchange(session.EnteredMap, false)) {
        return false;
    }
    return session.Player->AccountLevel < TeleportAccountLevel &&
           PlayerPlaces::IsJump(session.Player->Spawn, session.WalkStart, body);
}

void RelayUserMessage(CommandContext& context, const Platform::Json::Value& body) {
    if (IsForbiddenJump(context.Session(), body)) {
        const SpawnPlace& at = context.Session().Player->Spawn;
        Platform::Log::Warning("players: " + context.Session().Player->Login +
                               " reported a jump without the teleport right (from " + std::to_string(at.X) +
                               ", " + std::to_string(at.Z) + "); not followed or relayed");
        context.Fail(NoTeleport);
        return;
    }
    if (PlayerPlaces::Follow(context.Session().Player->Spawn, body)) {
        context.Server().PlayerMoved(*context.Session().Player);
        context.Session().WalkStart = PlayerPlaces::Coords(body);
    }
    if (const std::optional<std::int32_t> felled = FelledTreeId(body)) {
        context.Server().TreeFelled(*context.Session().Player, *felled);
    }
    RelayedUserMessage relay;
    relay.cmd = "msg";
    relay.fid = context.Session().Player->Uid;
    relay.msg = Platform::Json::Node::From(body);
    std::vector<ConnectionId> others;
    for (const ClientSession* other : context.Server().Players.LoggedIn()) {
        if (other->Connection != context.Connection()) {
            others.push_back(other->Connection);
        }
    }
    // Written once and shared: every other player gets the same text.
    context.Server().Link.SendToMany(others, Platform::Json::ToJson(relay));
}

void PostChatLine(CommandContext& context) {
    const ChatMessageRequest request = context.Read<ChatMessageRequest>();
    const std::string text = request.msg.value_or("");
    if (IsBlank(text)) {
        context.Fail("empty message");
        return;
    }
    if (Utf16Length(text) > MessageLengthLimit) {
        context.Fail("message longer than 250 characters");
        return;
    }
    ServerState& server = context.Server();
    const Account& sender = *context.Session().Player;
    ChatLine line;
    line.Time = MoscowTimeText(server.Clock.Now());
    line.Message = text;
    line.FromId = sender.Uid;
    line.FromNick = sender.Nick();
    // The client sends an empty `tid` when the chosen name is no longer listed: that is the public chat.
    const std::string recipient = request.tid.value_or("");
    if (!recipient.empty() && recipient != ChatLine::PublicRecipient) {
        server.Accounts.ReloadIfChanged();
        const Account* to = server.Accounts.FindByUid(recipient);
        const ClientSession* online = server.Players.FindByUid(recipient);
        if (to == nullptr && online == nullptr) {
            context.Fail("no such player");
            return;
        }
        line.ToId = recipient;
        line.ToNick = online != nullptr ? online->Player->Nick() : to->Nick();
    }
    const ChatLine& stored = server.Chat.Add(std::move(line));

    ChatNotice notice;
    notice.cmd = "msg";
    notice.msg = stored.Message;
    for (const ClientSession* player : server.Players.LoggedIn()) {
        if (stored.IsVisibleTo(player->Player->Uid)) {
            server.Send(player->Connection, notice);
        }
    }
}

void HandleMessage(CommandContext& context) {
    const std::optional<Platform::Json::Value> body = context.Request().Find("msg");
    if (!body || body->IsNull()) {
        context.Fail("bad request: no msg");
        return;
    }
    if (body->IsObject()) {
        RelayUserMessage(context, *body);
    } else {
        PostChatLine(context);
    }
}

} // namespace

void AddMessageCommand(CommandTable& table) {
    table.Add("msg", CommandAccess::LoggedIn, HandleMessage);
}

} // namespace TuvraServer
