/*
 * Keeps the sessions in one map ordered by connection id, each with an optional account whose
 * presence is what counts as being logged in. Lookups by uid or login walk that map, so their cost
 * grows with the number of open connections. Pointers and references given out stay good until
 * their session is closed, because a std::map does not move its elements.
 */
#include "server/game/OnlinePlayers.h"

#include <utility>

namespace TuvraServer {

// Creates the session on first use; for a connection already open it gives the same one, with its
// player untouched.
ClientSession& OnlinePlayers::Open(ConnectionId connection, std::string address) {
    ClientSession& session = _sessions[connection];
    session.Connection = connection;
    session.Address = std::move(address);
    return session;
}

std::optional<Account> OnlinePlayers::Close(ConnectionId connection) {
    const auto found = _sessions.find(connection);
    if (found == _sessions.end()) {
        return std::nullopt;
    }
    // The account is moved out first, since erasing the session destroys it.
    std::optional<Account> player = std::move(found->second.Player);
    _sessions.erase(found);
    return player;
}

ClientSession* OnlinePlayers::Find(ConnectionId connection) {
    const auto found = _sessions.find(connection);
    return found == _sessions.end() ? nullptr : &found->second;
}

const ClientSession* OnlinePlayers::FindByUid(std::string_view uid) const {
    for (const auto& [id, session] : _sessions) {
        if (session.Player && session.Player->Uid == uid) {
            return &session;
        }
    }
    return nullptr;
}

const ClientSession* OnlinePlayers::FindByLogin(std::string_view login) const {
    for (const auto& [id, session] : _sessions) {
        if (session.Player && session.Player->Login == login) {
            return &session;
        }
    }
    return nullptr;
}

std::optional<ConnectionId> OnlinePlayers::LogIn(ConnectionId connection, Account account,
                                                 std::string platform) {
    std::optional<ConnectionId> displaced;
    for (auto& [id, session] : _sessions) {
        // The connection's own session is skipped, so logging in again on it displaces nobody. A
        // displaced session stays in the map without a player, so closing it later gives no
        // account.
        if (id != connection && session.Player && session.Player->Login == account.Login) {
            session.Player.reset();
            session.InRoom = false;
            displaced = id;
        }
    }
    ClientSession& session = Open(connection);
    session.Player = std::move(account);
    session.Platform = std::move(platform);
    session.InRoom = false;
    return displaced;
}

std::optional<Account> OnlinePlayers::LogOut(ConnectionId connection) {
    ClientSession* session = Find(connection);
    if (session == nullptr) {
        return std::nullopt;
    }
    std::optional<Account> player = std::move(session->Player);
    // A moved-from optional still holds a value, so without the reset the connection would go on
    // counting as logged in.
    session->Player.reset();
    session->InRoom = false;
    return player;
}

std::vector<const ClientSession*> OnlinePlayers::LoggedIn() const {
    std::vector<const ClientSession*> players;
    for (const auto& [id, session] : _sessions) {
        if (session.Player) {
            players.push_back(&session);
        }
    }
    return players;
}

} // namespace TuvraServer
