#pragma once

#include "network/XorScrambler.h"
#include "platform/net/WebSocketServer.h"
#include "server/game/ClientLink.h"
#include "server/game/GameServer.h"
#include "server/host/FileWriteBehind.h"
#include "server/host/FloodGuard.h"
#include "server/host/TaskQueue.h"
#include "server/host/WorkerPool.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// The running server: the web-socket transport, the wire scrambling and the game, glued together. The
// transport's notifications arrive on its io thread and are posted to the task queue, so the game and
// everything it holds live on the one thread that calls Run. Answers travel back the other way: the game
// calls Send on that thread, the text is scrambled and queued on the transport. Password checks run on a
// worker pool and come back through the same queue. A flooding connection is cut off on the io thread, so
// its excess never reaches the queue. The chat history is saved on a writer thread of its own, so a slow
// disk never holds up the game.
class ServerHost final : public IClientLink {
public:
    struct Options {
        std::string Address = "127.0.0.1";
        std::uint16_t Port = 0;      // 0: a free one, see Port()
        std::string Key;             // the XOR key of the wire; must not be empty
        std::string CertificateFile; // both files set: clients speak wss://
        std::string PrivateKeyFile;
        ServerSettings Settings;
        // Threads that check password hashes, so logins never hold up the game.
        std::size_t LoginWorkers = 2;
        // Per connection: a larger message closes it with 1009; more messages in a second get one error
        // and close it; a client that lets more unsent bytes pile up (it does not read) is dropped.
        std::size_t MaxMessageBytes = 64 * 1024;
        int MessagesPerSecond = 50;
        std::size_t MaxQueuedBytes = 2 * 1024 * 1024;
        // The web side: answers plain HTTP requests on the same port; unset, they get 426. Runs on the
        // transport's io thread.
        Platform::Net::HttpResponder Http;
        // The time of every HTTP answer's Date header; unset, the system's.
        std::function<std::chrono::system_clock::time_point()> HttpClock;
    };

    // Throws std::invalid_argument for an empty key. Nothing listens before Start.
    ServerHost(AccountStore& accounts, ChatHistory& chat, const IServerClock& clock, Options options);
    ServerHost(const ServerHost&) = delete;
    ServerHost& operator=(const ServerHost&) = delete;
    // Stops the transport first, so no notification can reach a game that is going away; writes the
    // chat history still waiting to be saved.
    ~ServerHost() override;

    // Starts the login workers and the chat writer, listens and starts the transport's io thread. Throws
    // std::runtime_error, naming the address or the file, when it cannot listen or load the certificate or
    // key. Call once.
    void Start();
    // The port listened on, once Start has returned.
    std::uint16_t Port() const;
    // "ws://ADDRESS:PORT/", or "wss://..." under TLS, once Start has returned.
    std::string Url() const;

    // Does the game's work on the calling thread until Stop, timed work included: items come back and
    // crafts end at their time even when no message arrives.
    void Run();
    // From any thread, a signal watcher's included: Run returns after the task in hand.
    void Stop();

    // The game, e.g. to add commands. Only from the thread that runs (or will run) Run.
    GameServer& Game() { return _game; }

    // IClientLink, called by the game on the state thread.
    void Send(ConnectionId connection, std::string_view json) override;
    // Scrambles the text once for all of them.
    void SendToMany(std::span<const ConnectionId> connections, std::string_view json) override;
    void Close(ConnectionId connection) override;

    // What the game sees of a message that arrived scrambled: unscrambled and read as UTF-8, with every
    // ill-formed sequence replaced by U+FFFD.
    static std::string Unscramble(const TuvraClient::Network::XorScrambler& scrambler,
                                  std::span<const std::uint8_t> bytes);

private:
    static Platform::Net::WebSocketServer::Options TransportOptions(const Options& options);
    void Subscribe();
    // Posts transport work to the state thread; whatever it throws is logged, never lets Run end.
    void PostToGame(std::string what, TaskQueue::Task task);
    void Receive(ConnectionId connection, std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> Scramble(std::string_view json) const;
    void RunTimers();
    std::chrono::milliseconds UntilNextTimer() const;

    Options _options;
    TuvraClient::Network::XorScrambler _scrambler;
    TaskQueue _tasks;
    ChatHistory& _chat;
    // Before the game, whose chat history it saves.
    FileWriteBehind _writes;
    // Before the game, which hands it work; it posts its answers to the queue above.
    WorkerPool _workers;
    GameServer _game;
    const IServerClock& _clock;
    // Only on the transport's io thread.
    FloodGuard _floods;
    // Last, so it goes first: its io thread is the only one that posts to the queue.
    Platform::Net::WebSocketServer _transport;
};

} // namespace TuvraServer
