#include "server/fuzz/CommandEntryHarness.h"

#include "map/data/ChunkTable.h"
#include "platform/common/Utf8.h"
#include "platform/json/Document.h"
#include "platform/json/Value.h"
#include "server/accounts/PasswordHasher.h"
#include "server/world/ItemPlacer.h"
#include "server/world/World.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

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

// Chunks of forest and rocky ground around the origin of map 0 in a grid of the generated maps' size,
// so gathering, scans and takes find something near the positions the seeds name.
MapItems SmallMap() {
    constexpr int Grid = 201;
    constexpr int Center = Grid / 2;
    Environment::Map::ChunkTable table;
    table.Reset(Grid, Grid);
    for (int cx = Center - 1; cx <= Center + 1; ++cx) {
        for (int cz = Center - 1; cz <= Center + 1; ++cz) {
            Environment::Map::Chunk* chunk = table.TryAdd(cx, cz);
            const std::uint8_t kind = cz > Center ? 4 : 2; // rocky ground north, forest elsewhere
            for (int i = 0; i < 5; ++i) {
                for (int j = 0; j < 5; ++j) {
                    chunk->EmplaceTile(kind, {5 * cx - 503 + i, 5 * cz - 503 + j}, 0);
                }
            }
        }
    }
    return MapItems(table, ItemPlacer(1, 0));
}

// Short crafts and returns, so they end within the inputs of one run, a ship at the origin, and
// weapons that end a battle in a few rounds.
ServerSettings HarnessSettings() {
    ServerSettings settings;
    std::vector<MapItems> maps;
    maps.push_back(SmallMap());
    settings.Items = std::make_shared<World>(std::move(maps), std::chrono::seconds(30));
    GameRules rules;
    rules.Gathering.Seconds = {{"w", 3}, {"k", 5}};
    rules.Gathering.Reach = 4.0f;
    rules.Ships.Ships = {ShipBerth{1, 0.0f, 0.0f, 5.0f, 0.0f}};
    rules.Battle.Weapons = {{"sword", BattleWeapon{"weapon_sword", 40}}};
    rules.Battle.PlayerHands = BattleHands{"sword", "sword"};
    rules.Battle.Robber.Hands = BattleHands{"sword", "sword"};
    settings.Rules = std::make_shared<const GameRules>(std::move(rules));
    return settings;
}

} // namespace

CommandEntryHarness::CommandEntryHarness()
    : _folder(MakeFolder()), _accounts(_folder / AccountStore::FileName),
      _chat(_folder / ChatHistory::FileName), _server(_accounts, _chat, _link, _clock, HarnessSettings()) {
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
