#pragma once

#include "server/accounts/Account.h"
#include "server/game/ClientLink.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// One open connection and, once it has logged in, the player on it.
struct ClientSession {
    ConnectionId Connection = 0;
    // A copy taken at login: reloading the account file never changes a player who is already in.
    std::optional<Account> Player;
    std::string Platform; // the `client` the login named ("android", "web", ...)
    std::string Address;  // the client's IP, "" when not known
    bool InRoom = false;
    // While slow work for one of its requests (a login) is under way, the connection's later messages
    // wait here, so they are answered in the order they came.
    bool Waiting = false;
    std::deque<std::string> Held;
    bool Closing = false; // refused for sending too much: nothing more is handled
    // A "chmap" came and no move since: the next move starts the player's track on the new map.
    bool EnteredMap = false;
    // Where the player's last move set off from (its `coords`); unknown before the first.
    std::optional<std::array<double, 3>> WalkStart;

    bool IsLoggedIn() const { return Player.has_value(); }
};

// The open connections and who is logged in on them. One login is on at most one connection.
class OnlinePlayers {
public:
    ClientSession& Open(ConnectionId connection, std::string address = {});
    // Forgets the connection; gives the account that was logged in on it, if any.
    std::optional<Account> Close(ConnectionId connection);

    ClientSession* Find(ConnectionId connection);
    const ClientSession* FindByUid(std::string_view uid) const;
    const ClientSession* FindByLogin(std::string_view login) const;

    // Puts the account on the connection. When the same login was logged in on another connection, that
    // one is logged out and its id returned, so the caller can drop it.
    std::optional<ConnectionId> LogIn(ConnectionId connection, Account account, std::string platform);
    // Gives the account that was logged in on the connection, if any.
    std::optional<Account> LogOut(ConnectionId connection);

    // The logged-in sessions, in the order their connections were opened.
    std::vector<const ClientSession*> LoggedIn() const;

private:
    std::map<ConnectionId, ClientSession> _sessions;
};

} // namespace TuvraServer
