#pragma once

#include "server/ServerTestSupport.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/PasswordHasher.h"
#include "server/chat/ChatHistory.h"
#include "server/game/GameServer.h"

#include <gtest/gtest.h>
#include <string>

namespace TuvraServer::Testing {

// A game server with three accounts and a recording link, driven one message at a time:
//   alice / alice-pw, no digit code, uid 100, male
//   bob   / bob-pw, digit code 4321, uid 101, female, race 2, account level 8, in battle "b9", chopping
//   carol / carol-pw, no digit code, uid 102
class GameServerFixture : public ::testing::Test {
protected:
    static constexpr ConnectionId Alice = 1;
    static constexpr ConnectionId Bob = 2;
    static constexpr ConnectionId Carol = 3;

    // `holdSlowWork`: password checks wait in `slowWork` until the test finishes them, instead of
    // running at once.
    explicit GameServerFixture(ServerSettings serverSettings = {}, bool holdSlowWork = false)
        : settings(std::move(serverSettings)),
          server(accounts, chat, link, clock, settings,
                 holdSlowWork ? static_cast<IWorkRunner&>(slowWork) : InlineWorkRunner::Shared()) {
        const PasswordHasher hasher(PasswordHasher::Limits::Minimum());
        Account alice;
        alice.Login = "alice";
        alice.PasswordHash = *hasher.Hash("alice-pw");
        alice.Spawn = SpawnPlace{1, 10.5, 0.0, -20.25};
        alice.MaxRunTime = 30.0;
        alice.WalkTime = 12.5;
        Account bob;
        bob.Login = "bob";
        bob.PasswordHash = *hasher.Hash("bob-pw");
        bob.DigitsHash = *hasher.Hash("4321");
        bob.Sex = "f";
        bob.Race = 2;
        bob.AccountLevel = 8;
        bob.Level = 14;
        bob.BattleId = "b9";
        bob.Craft = CraftWork{"13", 20.0, 7.5};
        Account carol;
        carol.Login = "carol";
        carol.PasswordHash = *hasher.Hash("carol-pw");
        accounts.Put(alice);
        accounts.Put(bob);
        accounts.Put(carol);
        accounts.Save();
    }

    // Opens the connection from the address, as the transport does.
    void ConnectFrom(ConnectionId connection, std::string address) {
        _connected.insert(connection);
        server.OnConnect(connection, std::move(address));
    }

    // Connects (when not yet connected) and sends one request text.
    void Send(ConnectionId connection, std::string_view json) {
        if (_connected.insert(connection).second) {
            server.OnConnect(connection);
        }
        server.OnMessage(connection, json);
    }

    std::string AuthText(std::string_view login, std::string_view password, std::string_view digits = "",
                         std::string_view version = "0.1057") {
        return R"({"cmd":"auth","v":"0.72","login":")" + std::string(login) + R"(","pwd":")" +
               std::string(password) + R"(","digpwd":")" + std::string(digits) +
               R"(","client":"android","version":")" + std::string(version) + R"("})";
    }

    // Logs the player in on the connection and forgets what was sent so far, to every connection.
    void LogIn(ConnectionId connection, std::string_view login, std::string_view password,
               std::string_view digits = "") {
        Send(connection, AuthText(login, password, digits));
        const Platform::Json::Node answer = link.TakeOne(connection);
        ASSERT_EQ(TextOf(answer, "r"), "1") << answer.ToJson();
        link.Forget();
    }
    void LogInAll() {
        LogIn(Alice, "alice", "alice-pw");
        LogIn(Bob, "bob", "bob-pw", "4321");
        LogIn(Carol, "carol", "carol-pw");
    }

    void Disconnect(ConnectionId connection) {
        _connected.erase(connection);
        server.OnDisconnect(connection);
    }

    TempFolder folder;
    AccountStore accounts{folder.Path() / AccountStore::FileName};
    ChatHistory chat{folder.Path() / ChatHistory::FileName};
    RecordingLink link;
    FixedClock clock;
    ManualWorkRunner slowWork;
    ServerSettings settings;
    GameServer server;

private:
    std::set<ConnectionId> _connected;
};

} // namespace TuvraServer::Testing
