#include <string>

#include "network/requests/AccountRequests.h"
#include "network/responses/AuthResponse.h"
#include "platform/common/Log.h"
#include "server/accounts/PasswordHasher.h"
#include "server/game/ClientVersion.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/DecimalText.h"

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::AuthRequest;
using TuvraClient::Network::Responses::AuthResponse;
using TuvraClient::Network::Responses::AuthResponseInfo;
using TuvraClient::Network::Responses::CraftInfo;

// The client takes exactly this text as "your application is outdated".
constexpr std::string_view OutdatedError = "user not found";
constexpr std::string_view WrongCredentialsError = "wrong login or password";
constexpr std::string_view WrongDigitsError = "wrong digit code";

AuthResponse Welcome(const Account& account) {
    AuthResponse answer;
    answer.r = "1";
    answer.uid = account.Uid;
    answer.bid = account.BattleId;
    answer.pos = std::vector<std::string>{std::to_string(account.Spawn.Map), DecimalText(account.Spawn.X),
                                          DecimalText(account.Spawn.Y), DecimalText(account.Spawn.Z)};
    answer.walk = std::vector<std::string>{DecimalText(account.MaxRunTime), DecimalText(account.WalkTime)};
    AuthResponseInfo info;
    info.rc = account.Race;
    info.sex = account.Sex;
    info.acclvl = account.AccountLevel;
    info.lvl = account.Level;
    info.hp = static_cast<float>(account.Health);
    info.mp = static_cast<float>(account.Mana);
    answer.info = info;
    if (account.Craft) {
        CraftInfo craft;
        craft.work = account.Craft->Work;
        craft.tm = static_cast<float>(account.Craft->Length);
        craft.tmr = static_cast<float>(account.Craft->Remaining);
        answer.craft = craft;
    }
    return answer;
}

bool DigitsMatch(const Account& account, const std::string& code) {
    return account.HasDigits() ? PasswordHasher::Verify(account.DigitsHash, code) : code.empty();
}

void Refuse(CommandContext& context, const std::string& login, std::string_view reason, std::string_view why) {
    Platform::Log::Warning("connection " + std::to_string(context.Connection()) + ": login '" + login +
                           "' refused: " + std::string(why));
    context.Fail(reason);
}

void HandleAuth(CommandContext& context) {
    const AuthRequest request = context.Read<AuthRequest>();
    const std::string login = request.login.value_or("");
    const std::string version = request.version.value_or("");
    ServerState& server = context.Server();
    if (ClientVersion::IsOlder(version, server.Settings.MinimumVersion)) {
        Refuse(context, login, OutdatedError,
               "client version '" + version + "' is older than " + server.Settings.MinimumVersion);
        return;
    }
    server.Accounts.ReloadIfChanged();
    const Account* account = server.Accounts.FindByLogin(login);
    if (account == nullptr || !PasswordHasher::Verify(account->PasswordHash, request.pwd.value_or(""))) {
        Refuse(context, login, WrongCredentialsError, account == nullptr ? "no such login" : "wrong password");
        return;
    }
    if (!DigitsMatch(*account, request.digpwd.value_or(""))) {
        Refuse(context, login, WrongDigitsError, "wrong digit code");
        return;
    }
    const ClientSession& session = context.Session();
    if (session.Player && session.Player->Login != account->Login) {
        server.Leave(context.Connection());
    }
    const Account player = *account;
    if (const auto displaced = server.Players.LogIn(context.Connection(), player, request.client.value_or(""))) {
        Platform::Log::Info("connection " + std::to_string(*displaced) + ": dropped, " + player.Login +
                            " logged in again on connection " + std::to_string(context.Connection()));
        server.Link.Close(*displaced);
    }
    Platform::Log::Info("connection " + std::to_string(context.Connection()) + ": " + player.Login + " (uid " +
                        player.Uid + ") logged in");
    context.Answer(Welcome(player));
}

} // namespace

void AddAuthCommand(CommandTable& table) { table.Add("auth", CommandAccess::Anyone, HandleAuth); }

} // namespace TuvraServer
