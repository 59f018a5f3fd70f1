/*
 * Handles a login in two stages, because checking the secrets is done away from the state thread.
 * HandleAuth first turns away outdated clients, locked accounts or addresses and unknown logins,
 * then defers the check with copies of what it needs. The check returns a finishing step, which
 * gets a command context again, records the outcome with the login guard and either refuses or
 * goes on to Admit. Admit settles who holds the connection before the welcome answer is built.
 */
#include "network/requests/AccountRequests.h"
#include "network/responses/AuthResponse.h"
#include "platform/common/Log.h"
#include "server/accounts/PasswordHasher.h"
#include "server/game/ClientVersion.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/DecimalText.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::AuthRequest;
using TuvraClient::Network::Responses::AuthResponse;
using TuvraClient::Network::Responses::AuthResponseInfo;
using TuvraClient::Network::Responses::CraftInfo;

// The client takes exactly this text as "your application is outdated".
constexpr std::string_view OutdatedError = "user not found";
// Sent for an unknown login as well as for a wrong password, so the text does not tell the client
// which of the two it was. The difference appears only in the server's warning.
constexpr std::string_view WrongCredentialsError = "wrong login or password";
constexpr std::string_view WrongDigitsError = "wrong digit code";

std::optional<CraftInfo> CraftOf(const ServerState& server, const Account& account) {
    CraftInfo craft;
    // A running job comes first, and its remaining time is worked out from the clock. The craft
    // kept in the account counts only when there is no job, with its remaining time passed on as
    // stored.
    if (const CraftJob* job = server.Crafts.Find(account.Login)) {
        craft.work = job->Work;
        craft.tm = static_cast<float>(job->Seconds);
        craft.tmr = static_cast<float>(job->Remaining(server.Clock.Now()));
        return craft;
    }
    if (account.Craft) {
        craft.work = account.Craft->Work;
        craft.tm = static_cast<float>(account.Craft->Length);
        craft.tmr = static_cast<float>(account.Craft->Remaining);
        return craft;
    }
    return std::nullopt;
}

AuthResponse Welcome(const ServerState& server, const Account& account) {
    const MovementRules& movement = server.Rules->Movement;
    AuthResponse answer;
    answer.r = "1";
    answer.uid = account.Uid;
    // A battle under way on this server comes first; the account may name one an older server ran.
    answer.bid = server.Battles.BattleOf(account.Uid);
    if (!answer.bid) {
        answer.bid = account.BattleId;
    }
    // The order is fixed: the map number, then X, Y and Z, all as strings.
    answer.pos = std::vector<std::string>{std::to_string(account.Spawn.Map), DecimalText(account.Spawn.X),
                                          DecimalText(account.Spawn.Y), DecimalText(account.Spawn.Z)};
    // A time set on the account replaces the one from the rules. Running comes first, walking
    // second.
    answer.walk = std::vector<std::string>{DecimalText(account.MaxRunTime.value_or(movement.MaxRunSeconds)),
                                           DecimalText(account.WalkTime.value_or(movement.WalkSeconds))};
    AuthResponseInfo info;
    info.rc = account.Race;
    info.sex = account.Sex;
    info.acclvl = account.AccountLevel;
    info.lvl = account.Level;
    info.hp = static_cast<float>(account.Health);
    info.mp = static_cast<float>(account.Mana);
    answer.info = info;
    answer.craft = CraftOf(server, account);
    return answer;
}

// The outcome of checking the secrets of one login attempt, worked out away from the state thread.
struct SecretCheck {
    bool Password = false;
    bool Digits = false;
};

SecretCheck CheckSecrets(const Account& account, const std::string& password, const std::string& digits) {
    SecretCheck check;
    check.Password = PasswordHasher::Verify(account.PasswordHash, password);
    // After a wrong password the digits are not checked and Digits stays false, so a caller must
    // look at Password first. An account without a digit code passes only if the client sent no
    // digits; any text there counts as a wrong code.
    if (check.Password) {
        check.Digits =
            account.HasDigits() ? PasswordHasher::Verify(account.DigitsHash, digits) : digits.empty();
    }
    return check;
}

// The refusal while an account or an address is locked, in whole minutes rounded up.
std::string WaitText(std::chrono::seconds wait) {
    // Adding 59 rounds up: 60 seconds give 119 / 60 = 1 minute, 61 give 120 / 60 = 2. A wait of 0
    // would give 0, which max raises to 1.
    const std::int64_t minutes = std::max<std::int64_t>(1, (wait.count() + 59) / 60);
    return "Слишком много неудачных попыток входа. Подождите " + std::to_string(minutes) +
           " мин. и попробуйте снова.";
}

// `reason` goes to the client and `why` to the warning. Both are string views, so the compiler
// does not notice if a caller swaps them.
void Refuse(CommandContext& context, const std::string& login, std::string_view reason,
            std::string_view why) {
    context.Server().Warnings.Warn(context.Connection(), "login refused",
                                   "connection " + std::to_string(context.Connection()) + ": login '" +
                                       login + "' refused: " + std::string(why));
    context.Fail(reason);
}

void Admit(CommandContext& context, Account player, const std::string& platform) {
    ServerState& server = context.Server();
    // Must come before LogIn and Welcome, which both take their data from this player: a place the
    // server holds for the login replaces the spawn from the account.
    if (const std::optional<SpawnPlace> place = server.StoredPlace(player.Login)) {
        player.Spawn = *place;
    }
    const ClientSession& session = context.Session();
    // A connection may log in a second time. If the login differs, the earlier player has to leave
    // before LogIn gives the connection to the new one; the same login again skips this.
    if (session.Player && session.Player->Login != player.Login) {
        server.Leave(context.Connection());
    }
    // LogIn returns the connection that held this login until now, if there was one. Closing it is
    // left to the code here.
    if (const auto displaced = server.Players.LogIn(context.Connection(), player, platform)) {
        Platform::Log::Info("connection " + std::to_string(*displaced) + ": dropped, " + player.Login +
                            " logged in again on connection " + std::to_string(context.Connection()));
        server.Link.Close(*displaced);
    }
    Platform::Log::Info("connection " + std::to_string(context.Connection()) + ": " + player.Login +
                        " (uid " + player.Uid + ") logged in");
    context.Answer(Welcome(server, player));
}

void FinishAuth(CommandContext& context, const Account& player, const std::string& platform,
                SecretCheck check) {
    ServerState& server = context.Server();
    const std::string& address = context.Session().Address;
    if (!check.Password || !check.Digits) {
        // A wrong digit code counts as a failed attempt just like a wrong password, against both
        // the login and the address.
        server.Logins.Failed(player.Login, address, server.Clock.Now());
        if (!check.Password) {
            Refuse(context, player.Login, WrongCredentialsError, "wrong password");
        } else {
            Refuse(context, player.Login, WrongDigitsError, "wrong digit code");
        }
        return;
    }
    // Reached only when both secrets match; a right password with a wrong digit code does not
    // count as a success.
    server.Logins.Succeeded(player.Login);
    Admit(context, player, platform);
}

void HandleAuth(CommandContext& context) {
    const AuthRequest request = context.Read<AuthRequest>();
    const std::string login = request.login.value_or("");
    const std::string version = request.version.value_or("");
    ServerState& server = context.Server();
    // Comes before the account lookup, so an outdated client gets this answer whatever it sent as
    // login and password, and no failed attempt is recorded.
    if (ClientVersion::IsOlder(version, server.Settings.MinimumVersion)) {
        Refuse(context, login, OutdatedError,
               "client version '" + version + "' is older than " + server.Settings.MinimumVersion);
        return;
    }
    // The reload has to come before the lookup, so that the account is the one in the current file
    // and the pointer is not held across a reload.
    server.Accounts.ReloadIfChanged();
    const Account* account = server.Accounts.FindByLogin(login);
    const std::string& address = context.Session().Address;
    const auto now = server.Clock.Now();
    // An unknown login is passed as an empty one, here and to Failed below, so invented names do
    // not reach the login guard as names of their own.
    if (const auto wait = server.Logins.Wait(account != nullptr ? login : std::string_view(), address, now)) {
        Refuse(context, login, WaitText(*wait), "too many failed attempts");
        return;
    }
    if (account == nullptr) {
        server.Logins.Failed({}, address, now);
        Refuse(context, login, WrongCredentialsError, "no such login");
        return;
    }
    // Copies: the account file may be reloaded, and the secrets go with the work to another thread.
    context.Defer([player = *account, platform = request.client.value_or(""),
                   password = request.pwd.value_or(""),
                   digits = request.digpwd.value_or("")]() -> CommandContext::Finish {
        // This part runs on another thread and may use only the captured copies, not the context
        // or the server. The step it returns takes the outcome along but not the password or the
        // digits, and reaches the server through `finishing`.
        const SecretCheck check = CheckSecrets(player, password, digits);
        return [player, platform, check](CommandContext& finishing) {
            FinishAuth(finishing, player, platform, check);
        };
    });
}

} // namespace

void AddAuthCommand(CommandTable& table) {
    // Open to anyone because this command is what gives a connection its player; the handler
    // therefore cannot count on Session().Player being set.
    table.Add("auth", CommandAccess::Anyone, HandleAuth);
}

} // namespace TuvraServer
