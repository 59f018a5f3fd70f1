#pragma once

#include "server/accounts/AccountStore.h"
#include "server/chat/ChatHistory.h"
#include "server/game/GameServer.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace TuvraServer::Fuzzing {

// The game server's command entry on a throwaway data folder, for feeding it arbitrary message texts as
// they reach it from the transport (unscrambled, made valid UTF-8). Two accounts exist, so logins can
// succeed: alice / alice-pw and bob / bob-pw with digit code 4321. Map 0 has trees and stones around
// its origin, crafts take seconds and ship 1 lies at the origin. Inputs go to a few connections in
// turn; now and then one of them goes and a new one comes, and the clock moves a second per input.
class CommandEntryHarness {
public:
    CommandEntryHarness();
    CommandEntryHarness(const CommandEntryHarness&) = delete;
    CommandEntryHarness& operator=(const CommandEntryHarness&) = delete;
    ~CommandEntryHarness();

    void Feed(std::string_view bytes);
    // True when a ping on a fresh connection is answered with success.
    bool AnswersPing();

private:
    class Link final : public IClientLink {
    public:
        void Send(ConnectionId connection, std::string_view json) override { Last[connection] = json; }
        void Close(ConnectionId connection) override { Last.erase(connection); }
        std::map<ConnectionId, std::string> Last;
    };
    class SteppingClock final : public IServerClock {
    public:
        std::chrono::system_clock::time_point Now() const override { return Time; }
        std::chrono::system_clock::time_point Time{std::chrono::hours(24 * 365 * 50)};
    };

    static constexpr int Connections = 3;
    static constexpr int InputsPerReconnect = 97;

    void Reconnect(int slot);

    std::filesystem::path _folder;
    AccountStore _accounts;
    ChatHistory _chat;
    Link _link;
    SteppingClock _clock;
    GameServer _server;
    ConnectionId _slots[Connections] = {};
    ConnectionId _lastConnection = 0;
    std::uint64_t _inputs = 0;
};

} // namespace TuvraServer::Fuzzing
