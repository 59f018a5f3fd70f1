#pragma once

#include "server/ServerTestSupport.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/PasswordHasher.h"
#include "server/chat/ChatHistory.h"
#include "server/host/ServerHost.h"

#include <gtest/gtest.h>
#include <thread>
#include <utility>

namespace TuvraServer::Testing {

// A host on a free loopback port with one account (alice / alice-pw), its state thread running. The
// fixtures of the host's tests derive from it with their own options and clock.
template <class Clock> class HostWithAlice : public ::testing::Test {
protected:
    explicit HostWithAlice(ServerHost::Options options) : host{accounts, chat, clock, std::move(options)} {
        Account alice;
        alice.Login = "alice";
        alice.PasswordHash = *PasswordHasher(PasswordHasher::Limits::Minimum()).Hash("alice-pw");
        accounts.Put(alice);
        accounts.Save();
        host.Start();
        _state = std::thread([this] { host.Run(); });
    }
    ~HostWithAlice() override {
        host.Stop();
        _state.join();
    }

    TempFolder folder;
    AccountStore accounts{folder.Path() / AccountStore::FileName};
    ChatHistory chat{folder.Path() / ChatHistory::FileName};
    Clock clock;
    ServerHost host;

private:
    std::thread _state;
};

} // namespace TuvraServer::Testing
