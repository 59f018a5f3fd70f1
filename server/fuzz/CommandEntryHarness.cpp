#include "server/fuzz/CommandEntryHarness.h"

#include "platform/common/Utf8.h"
#include "platform/json/Document.h"
#include "platform/json/Value.h"
#include "server/accounts/PasswordHasher.h"

#include <cstdlib>
#include <stdexcept>

namespace TuvraServer::Fuzzing {

namespace {

std::filesystem::path MakeFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tuvra-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

Account MakeAccount(const PasswordHasher& hasher, std::string login, std::string_view password,
                    std::string_view digits) {
    Account account;
    account.Login = std::move(login);
    account.PasswordHash = *hasher.Hash(password);
    account.DigitsHash = digits.empty() ? std::string() : *hasher.Hash(digits);
    return account;
}

} // namespace

CommandEntryHarness::CommandEntryHarness()
    : _folder(MakeFolder()), _accounts(_folder / AccountStore::FileName),
      _chat(_folder / ChatHistory::FileName), _server(_accounts, _chat, _link, _clock) {
    // The cheapest hashes: the point is what the entry does with the texts, not the cost of a check.
    const PasswordHasher hasher(PasswordHasher::Limits::Minimum());
    _accounts.Put(MakeAccount(hasher, "alice", "alice-pw", ""));
    _accounts.Put(MakeAccount(hasher, "bob", "bob-pw", "4321"));
    _accounts.Save();
    for (int slot = 0; slot < Connections; ++slot) {
        Reconnect(slot);
    }
}

CommandEntryHarness::~CommandEntryHarness() {
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void CommandEntryHarness::Reconnect(int slot) {
    if (_slots[slot] != 0) {
        _server.OnDisconnect(_slots[slot]);
        _link.Last.erase(_slots[slot]);
    }
    _slots[slot] = ++_lastConnection;
    _server.OnConnect(_slots[slot], "10.0.0." + std::to_string(slot + 1));
}

void CommandEntryHarness::Feed(std::string_view bytes) {
    const int slot = static_cast<int>(_inputs % Connections);
    if (++_inputs % InputsPerReconnect == 0) {
        Reconnect(slot);
    }
    _clock.Time += std::chrono::seconds(1);
    _server.OnMessage(_slots[slot], Platform::ToValidUtf8(bytes));
}

bool CommandEntryHarness::AnswersPing() {
    const ConnectionId probe = ++_lastConnection;
    _server.OnConnect(probe, "10.0.0.99");
    _server.OnMessage(probe, R"({"cmd":"ping"})");
    const auto answer = _link.Last.find(probe);
    bool answered = false;
    if (answer != _link.Last.end()) {
        const auto document = Platform::Json::Document::Parse(answer->second);
        const auto result = document.Root().Find("r");
        answered = result && result->AsText() == "1";
    }
    _server.OnDisconnect(probe);
    return answered;
}

} // namespace TuvraServer::Fuzzing
