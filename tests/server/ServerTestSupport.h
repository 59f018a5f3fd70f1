#pragma once

#include "platform/json/Document.h"
#include "platform/json/Node.h"
#include "server/game/ClientLink.h"
#include "server/game/ServerClock.h"
#include "server/game/WorkRunner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer::Testing {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tuvra-server-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        _path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline Platform::Json::Node ParseNode(std::string_view json) {
    const auto document = Platform::Json::Document::Parse(json);
    return Platform::Json::Node::From(document.Root());
}

// Member `key` of an object node as text, "" when absent.
inline std::string TextOf(const Platform::Json::Node& node, std::string_view key) {
    const Platform::Json::Node* member = node.Find(key);
    return member == nullptr || member->IsNull() ? std::string() : member->AsText();
}

// Keeps every text the server sends, per connection, and every connection it drops.
class RecordingLink final : public IClientLink {
public:
    void Send(ConnectionId connection, std::string_view json) override {
        _sent[connection].emplace_back(json);
    }
    void Close(ConnectionId connection) override { Closed.insert(connection); }

    // The texts sent to the connection since the last Take, oldest first.
    std::vector<std::string> Take(ConnectionId connection) {
        std::vector<std::string> texts = std::move(_sent[connection]);
        _sent[connection].clear();
        return texts;
    }
    std::vector<Platform::Json::Node> TakeNodes(ConnectionId connection) {
        std::vector<Platform::Json::Node> nodes;
        for (const std::string& text : Take(connection)) {
            nodes.push_back(ParseNode(text));
        }
        return nodes;
    }
    // The only message sent since the last Take; fails the test otherwise.
    Platform::Json::Node TakeOne(ConnectionId connection) {
        std::vector<Platform::Json::Node> nodes = TakeNodes(connection);
        if (nodes.size() != 1) {
            throw std::runtime_error("expected one message for connection " + std::to_string(connection) +
                                     ", got " + std::to_string(nodes.size()));
        }
        return nodes.front();
    }
    void Forget() { _sent.clear(); }

    std::set<ConnectionId> Closed;

private:
    std::map<ConnectionId, std::vector<std::string>> _sent;
};

class FixedClock final : public IServerClock {
public:
    std::chrono::system_clock::time_point Now() const override { return Time; }
    std::chrono::system_clock::time_point Time = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} +
                                                 std::chrono::hours(9) + std::chrono::minutes(5);
};

// Keeps the slow work it is given until the test lets it finish, so a test can see what waits for it.
class ManualWorkRunner final : public IWorkRunner {
public:
    void Run(Job job) override { _jobs.push_back(std::move(job)); }

    std::size_t Pending() const { return _jobs.size(); }
    // Runs the jobs queued so far and their continuations, oldest first; work those continuations start
    // stays queued.
    void FinishAll() {
        std::vector<Job> jobs = std::move(_jobs);
        _jobs.clear();
        for (Job& job : jobs) {
            job()();
        }
    }

private:
    std::vector<Job> _jobs;
};

} // namespace TuvraServer::Testing
