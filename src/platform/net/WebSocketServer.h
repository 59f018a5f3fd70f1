#pragma once

#include "platform/common/Event.h"
#include "platform/net/HttpExchange.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Platform::Net {

// A web-socket server for many clients at once, optionally over TLS. All of its work, and every
// notification, runs on the server's single io thread, in the order things happen on the network;
// handlers must not block it for long. Send and Close may be called from any thread.
//
// The same port serves plain HTTP: a request that does not ask for a web-socket upgrade goes to the
// Http responder and its answer is sent back. Such a connection is kept alive between requests as
// HTTP/1.1 says (until the client asks to close, or it sits idle for 30 s), and a later
// request on it may still ask for the upgrade. HTTP connections raise no OnConnect or OnDisconnect.
class WebSocketServer {
public:
    using ConnectionId = std::uint64_t;

    struct Options {
        std::string Address = "127.0.0.1";
        std::uint16_t Port = 0;      // 0: the system picks a free port (see Port())
        std::string CertificateFile; // PEM chain; with PrivateKeyFile, clients must speak TLS
        std::string PrivateKeyFile;  // PEM
        // A larger incoming message closes the connection with 1009 ("message too big").
        std::size_t MaxMessageBytes = 1 << 20;
        // A connection whose queued outgoing bytes grow past this (a client that stopped reading)
        // is dropped rather than let the server's memory grow without end.
        std::size_t MaxQueuedBytes = 16 << 20;
        // Answers plain HTTP requests; unset, they are answered 426 Upgrade Required.
        HttpResponder Http;
        // The time every HTTP answer's Date header tells; unset, the system's.
        std::function<std::chrono::system_clock::time_point()> HttpClock;
        // A request whose head (request line and header fields) is larger is answered 431 and closed;
        // one with a larger body is answered 413. This holds for the upgrade request too.
        std::size_t MaxRequestHeadBytes = 8 * 1024;
        std::size_t MaxRequestBodyBytes = 8 * 1024;
    };

    explicit WebSocketServer(Options options);
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;
    // Stops the server.
    ~WebSocketServer();

    // Binds, listens and starts the io thread. Throws std::runtime_error, naming the address or the
    // file, when it cannot listen or cannot load the certificate or the key. Call once.
    void Start();

    // The port listened on, known once Start has returned.
    std::uint16_t Port() const;

    // Queues `bytes` as one binary message to the connection; messages to one connection go out in
    // the order they were queued. A connection that is gone (or unknown) is skipped.
    void Send(ConnectionId connection, std::span<const std::uint8_t> bytes);

    // Queues the same message to each of the connections, as Send would one by one, but copies the
    // bytes once and hands the io thread one task for all of them: a broadcast to many costs little
    // more than a send to one.
    void SendToMany(std::span<const ConnectionId> connections, std::span<const std::uint8_t> bytes);

    // Sends what is queued to the connection, then closes it with `code`.
    void Close(ConnectionId connection, std::uint16_t code = 1000);

    // Ends every connection (each gets its OnDisconnect) and joins the io thread. Idempotent; not
    // from a handler, which runs on the io thread itself.
    void Stop();

    // A client has finished the handshake, from the address given (IP text); ids are never reused.
    Event<ConnectionId, const std::string&> OnConnect;
    // One message (text or binary) from the connection; the bytes are valid only during the call.
    Event<ConnectionId, std::span<const std::uint8_t>> OnMessage;
    // The connection has ended, whatever the reason; raised once for every OnConnect.
    Event<ConnectionId> OnDisconnect;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Net
