// The server side of the web-socket transport. All Beast code of the server lives in this file.
#include "platform/net/WebSocketServer.h"

#include "platform/common/Log.h"
#include "platform/net/BeastSupport.h"
#include "platform/net/HttpDate.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Platform::Net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ConnectionId = WebSocketServer::ConnectionId;
using Payload = std::shared_ptr<const std::vector<std::uint8_t>>;
// Holds back partial segments until it is lifted (or for 200 ms at most).
using TcpCork = asio::detail::socket_option::boolean<IPPROTO_TCP, TCP_CORK>;

// Accepts TCP connections, with or without TLS, and serves each as plain HTTP or as a web socket
// on one io thread. A Connection reads an HTTP request and then either answers it, perhaps reading
// another, or accepts the upgrade and exchanges messages. Impl posts the server's calls to the io
// thread and looks connections up by id in its map; they report back through IConnectionOwner, and
// Impl raises the server's events from there. Aborting a connection makes its pending operations
// fail, and their handlers lead to End, which has it taken out of the map.
constexpr auto TlsHandshakeTimeout = std::chrono::seconds(30);
// How long a connection may take to send a request head, and sit idle between HTTP requests.
constexpr auto HttpIdleTimeout = std::chrono::seconds(30);
// How long Stop waits for connections to wind down before it stops the io thread outright.
constexpr auto StopGrace = std::chrono::seconds(2);

using Beast::Describe;

// The ordinary ways for a connection to finish, timeouts and our own Abort among them. End logs
// the other errors, so normal departures do not fill the log.
bool IsQuietEnd(const beast::error_code& error) {
    return error == websocket::error::closed || error == asio::error::operation_aborted ||
           error == asio::error::eof || error == beast::error::timeout ||
           error == asio::error::connection_reset || error == asio::error::broken_pipe ||
           error == ssl::error::stream_truncated || error == http::error::end_of_stream;
}

// The status a request that could not be read is answered with; 0 when the connection simply ended.
int UnreadableStatus(const beast::error_code& error) {
    if (error == http::error::header_limit) {
        return 431;
    }
    if (error == http::error::body_limit) {
        return 413;
    }
    // These two share an error category with real syntax errors, so they must be caught before the
    // test below would turn them into 400.
    if (error == http::error::end_of_stream || error == http::error::partial_message) {
        return 0;
    }
    // bad_target serves just to name the HTTP parser's category: a malformed request gives 400,
    // while a connection reset belongs to the system category and gives 0.
    return error.category() == beast::error_code(http::error::bad_target).category() ? 400 : 0;
}

// The answer to a request when Options has no Http handler, whatever its method or target.
HttpAnswer UpgradeRequired() {
    return {426,
            {{"Upgrade", "websocket"}, {"Content-Type", "text/plain; charset=utf-8"}},
            "This port speaks web sockets.\n"};
}

using HttpRequestParser = http::request_parser<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// The beast response for an answer; `head` leaves the body out but keeps its length.
std::shared_ptr<HttpResponse> MakeResponse(HttpAnswer answer, unsigned version, bool head, bool keepAlive) {
    auto response = std::make_shared<HttpResponse>(static_cast<http::status>(answer.Status), version);
    for (const auto& [name, value] : answer.Headers) {
        // set replaces, so a name listed twice keeps its last value.
        response->set(name, value);
    }
    response->keep_alive(keepAlive);
    if (head) {
        // For a HEAD request whose answer has a 120-byte body, the head says Content-Length 120
        // and no body follows. Otherwise prepare_payload derives the length from the body.
        response->content_length(answer.Body.size());
    } else {
        response->body() = std::move(answer.Body);
        response->prepare_payload();
    }
    return response;
}

// What a connection reports to its server; all calls on the io thread.
class IConnectionOwner {
public:
    virtual ~IConnectionOwner() = default;
    virtual void Opened(ConnectionId id, const std::string& address) = 0;
    virtual void Received(ConnectionId id, std::span<const std::uint8_t> bytes) = 0;
    virtual void Ended(ConnectionId id, bool wasOpen) = 0;
};

class IConnection {
public:
    virtual ~IConnection() = default;
    virtual void Start() = 0;
    virtual void Queue(Payload payload) = 0;
    virtual void CloseAfterQueue(std::uint16_t code) = 0;
    virtual void Abort() = 0;
};

// Pending operations hold a shared pointer to the connection, so it stays alive until its last
// handler returns, even once the server has dropped it from the map. It runs on the io thread, so
// its fields need no lock.
template <class Stream>
class Connection final : public IConnection, public std::enable_shared_from_this<Connection<Stream>> {
public:
    template <class... StreamArgs>
    Connection(IConnectionOwner& owner, ConnectionId id, const WebSocketServer::Options& options,
               StreamArgs&&... streamArgs)
        : _owner(owner), _id(id), _options(options), _maxQueuedBytes(options.MaxQueuedBytes),
          _ws(std::forward<StreamArgs>(streamArgs)...) {
        // A longer message makes the read fail, and that ends the connection.
        _ws.read_message_max(options.MaxMessageBytes);
    }

    void Start() override {
        if constexpr (IsTls) {
            // Limits how long a client may take over the handshake; ReadRequest then sets a new
            // deadline.
            beast::get_lowest_layer(_ws).expires_after(TlsHandshakeTimeout);
            _ws.next_layer().async_handshake(
                ssl::stream_base::server, [self = this->shared_from_this()](const beast::error_code& error) {
                    self->OnTlsHandshake(error);
                });
        } else {
            ReadRequest();
        }
    }

    void Queue(Payload payload) override {
        if (_ended || _closeCode) {
            return;
        }
        // The size is added before the test and taken off after the write, so a message being
        // written counts too. With a limit of 1000 and 900 waiting, a message of 200 makes 1100
        // and drops the connection; one of 100 makes exactly 1000 and is kept.
        _queuedBytes += payload->size();
        if (_queuedBytes > _maxQueuedBytes) {
            Log::Warning("web-socket server: connection " + std::to_string(_id) +
                         " is not reading its messages; dropping it");
            // This does not end the connection by itself: the pending operation fails, and its
            // handler calls End.
            Abort();
            return;
        }
        _queue.push_back(std::move(payload));
        // Before the upgrade is accepted the message is just stored, and OnAccepted starts the
        // writing. While a write runs, OnWritten goes on to the next message.
        if (_open && !_writing) {
            WriteNext();
        }
    }

    void CloseAfterQueue(std::uint16_t code) override {
        if (_ended || _closeCode) {
            return;
        }
        _closeCode = code;
        // Without an open web socket there is no close frame to send, so the connection is cut. If
        // a write is running, WriteNext sends the close once the queue is empty.
        if (!_open) {
            Abort();
        } else if (!_writing) {
            WriteNext();
        }
    }

    void Abort() override {
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).close();
    }

private:
    static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;

    void OnTlsHandshake(const beast::error_code& error) {
        if (error) {
            return End("TLS handshake failed", error);
        }
        ReadRequest();
    }

    // Every connection starts with an HTTP request: the web-socket upgrade, or a plain one.
    void ReadRequest() {
        // A Beast parser handles a single message, so a kept-alive connection needs a new one per
        // request. _buffer stays, since it may already hold the start of the next request.
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(_options.MaxRequestHeadBytes));
        _parser->body_limit(_options.MaxRequestBodyBytes);
        // Set anew for each request. Nothing renews it in between, so it covers the head, the body
        // and the writing of the answer together.
        beast::get_lowest_layer(_ws).expires_after(HttpIdleTimeout);
        http::async_read(_ws.next_layer(), _buffer, *_parser,
                         [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
                             self->OnRequest(error);
                         });
    }

    void OnRequest(const beast::error_code& error) {
        if (error) {
            if (const int status = UnreadableStatus(error)) {
                // An unreadable request still gets an answer, written as HTTP/1.1 (the 11). The
                // connection is not kept, because it is unknown where the next request would
                // start.
                return Answer({.Unreadable = status}, 11, false, false);
            }
            return End("request read failed", error);
        }
        const auto& request = _parser->get();
        // The parser must stay until the handshake is over, because Accept works on its request;
        // OnAccepted releases it.
        if (websocket::is_upgrade(request)) {
            return Accept();
        }
        const bool head = request.method() == http::verb::head;
        // Method and target are copied into strings, since the parser gives out views of its own
        // storage.
        Answer({.Method = std::string(request.method_string()), .Target = std::string(request.target())},
               request.version(), head, request.keep_alive());
    }

    void Answer(const HttpRequest& request, unsigned version, bool head, bool keepAlive) {
        auto response = MakeResponse(Respond(request), version, head, keepAlive);
        response->set(
            http::field::date,
            FormatHttpDate(_options.HttpClock ? _options.HttpClock() : std::chrono::system_clock::now()));
        // async_write only refers to the response; the pointer captured by the handler keeps it
        // alive until the write ends.
        http::async_write(
            _ws.next_layer(), *response,
            [self = this->shared_from_this(), response,
             keepAlive](const beast::error_code& error, std::size_t) { self->OnAnswered(error, keepAlive); });
    }

    HttpAnswer Respond(const HttpRequest& request) {
        if (!_options.Http) {
            return UpgradeRequired();
        }
        // The handler runs on the io thread, so other connections wait while it works. The text of
        // a std::exception goes to the log, and the client gets just a plain 500.
        try {
            return _options.Http(request);
        } catch (const std::exception& error) {
            Log::Error("web-socket server: connection " + std::to_string(_id) + ": answering " +
                       request.Method + " " + request.Target + " failed: " + error.what());
            return {500, {{"Content-Type", "text/plain; charset=utf-8"}}, "Internal Server Error\n"};
        }
    }

    void OnAnswered(const beast::error_code& error, bool keepAlive) {
        if (error) {
            return End("answer write failed", error);
        }
        if (keepAlive) {
            return ReadRequest();
        }
        // eof is among the quiet errors, so this intended close is not logged.
        End("closed after the answer", asio::error::eof);
    }

    void Accept() {
        // Lifts the HTTP deadline, which would otherwise cut the web socket once its 30 seconds
        // were over; the stream's own timeouts take over.
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        _ws.binary(true);
        _ws.async_accept(_parser->get(), [self = this->shared_from_this()](const beast::error_code& error) {
            self->OnAccepted(error);
        });
    }

    void OnAccepted(const beast::error_code& error) {
        if (error) {
            return End("web-socket handshake failed", error);
        }
        // End hands this flag to the server, so OnDisconnect is raised just for connections that
        // got this far, not for plain HTTP ones.
        _open = true;
        _parser.reset();
        // Nothing may follow the upgrade request before its answer; whatever did is not a message.
        _buffer.consume(_buffer.size());
        _owner.Opened(_id, RemoteAddress());
        // Reading starts after Opened has raised OnConnect, so a connection is announced before
        // its first message.
        ReadNext();
        // Starts what was merely stored while the handshake was running.
        if (!_writing && (!_queue.empty() || _closeCode)) {
            WriteNext();
        }
    }

    std::string RemoteAddress() {
        beast::error_code error;
        const auto remote = beast::get_lowest_layer(_ws).socket().remote_endpoint(error);
        // The peer may be gone already; that gives an empty address, not an exception.
        return error ? std::string() : remote.address().to_string();
    }

    void ReadNext() {
        _ws.async_read(_buffer, [self = this->shared_from_this()](const beast::error_code& error,
                                                                  std::size_t) { self->OnRead(error); });
    }

    void OnRead(const beast::error_code& error) {
        if (error) {
            return End("read failed", error);
        }
        const auto data = _buffer.cdata();
        // The bytes are a view into _buffer, valid during this call. They are consumed afterwards
        // so that the next message starts from an empty buffer.
        _owner.Received(_id, {static_cast<const std::uint8_t*>(data.data()), data.size()});
        _buffer.consume(_buffer.size());
        if (!_ended) {
            ReadNext();
        }
    }

    void WriteNext() {
        if (_ended) {
            return;
        }
        // With three messages queued the size is 3 and the cork goes on; it stays for the second
        // and, because _corked is set, for the last, and comes off when the queue is empty. A lone
        // message finds size 1 and no cork, and goes out directly. This must run before the return
        // below, or the last partial segment would be held back.
        Cork(!_queue.empty() && (_corked || _queue.size() > 1));
        if (_queue.empty()) {
            if (_closeCode) {
                _writing = true;
                // A completed closing handshake also ends the pending read, and OnRead then calls
                // End, so just a failure is handled here.
                _ws.async_close(websocket::close_code(*_closeCode),
                                [self = this->shared_from_this()](const beast::error_code& error) {
                                    self->_writing = false;
                                    if (error) {
                                        self->End("close failed", error);
                                    }
                                });
            }
            return;
        }
        _writing = true;
        const Payload& front = _queue.front();
        _ws.async_write(asio::buffer(*front),
                        [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
                            self->OnWritten(error);
                        });
    }

    // While messages wait behind the one being written, the socket stays corked: the kernel sends the
    // backlog as a few full segments and wakes the reader once, instead of a segment and a wake-up per
    // message. The cork comes off once the queue is empty, so nothing waits for a later message.
    void Cork(bool on) {
        // Saves the system call when nothing changes. A failure to set the option is ignored, as
        // it affects how segments are packed and not which bytes are sent.
        if (on == _corked) {
            return;
        }
        _corked = on;
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().set_option(TcpCork(on), ignored);
    }

    void OnWritten(const beast::error_code& error) {
        _writing = false;
        if (error) {
            return End("write failed", error);
        }
        _queuedBytes -= _queue.front()->size();
        _queue.pop_front();
        WriteNext();
    }

    void End(const char* what, const beast::error_code& error) {
        // A broken connection can fail several pending operations; the first one ends it, so the
        // server hears of it once.
        if (_ended) {
            return;
        }
        _ended = true;
        if (!IsQuietEnd(error)) {
            Log::Warning("web-socket server: connection " + std::to_string(_id) + ": " + what + ": " +
                         Describe(error));
        }
        _queue.clear();
        Abort();
        _owner.Ended(_id, _open);
    }

    IConnectionOwner& _owner;
    ConnectionId _id;
    // Refers to the copy held by Impl, which therefore has to outlive the connections.
    const WebSocketServer::Options& _options;
    std::size_t _maxQueuedBytes;
    websocket::stream<Stream> _ws;
    beast::flat_buffer _buffer;
    std::optional<HttpRequestParser> _parser;
    std::deque<Payload> _queue;
    std::size_t _queuedBytes = 0;
    std::optional<std::uint16_t> _closeCode;
    bool _open = false;
    bool _writing = false;
    bool _corked = false;
    bool _ended = false;
};

using PlainConnection = Connection<beast::tcp_stream>;
using TlsConnection = Connection<beast::ssl_stream<beast::tcp_stream>>;

} // namespace

// _connections and _lastId are touched on the io thread while it runs, which is why there is no
// mutex; the public methods post their work there.
class WebSocketServer::Impl final : public IConnectionOwner {
public:
    Impl(WebSocketServer& owner, Options options) : _owner(owner), _options(std::move(options)) {}

    // Posted work and the accept handler hold a bare this, so the io thread must end before the
    // members go.
    ~Impl() override { Stop(); }

    void Start() {
        if (_io.Started() || _stopped) {
            throw std::logic_error("web-socket server: Start may be called once");
        }
        // Certificates and listening come first, on the caller's thread: their failures throw out
        // of Start, and Port has its value when Start returns.
        LoadTls();
        Listen();
        _io.Start();
        asio::post(_io.Context(), [this] { AcceptNext(); });
    }

    std::uint16_t Port() const { return _port; }

    void Send(ConnectionId id, std::span<const std::uint8_t> bytes) {
        // Copies the bytes and returns without waiting. The id is looked up when the work runs, so
        // a message for a connection that has ended meanwhile is silently dropped.
        asio::post(_io.Context(), [this, id, payload = MakePayload(bytes)]() mutable {
            if (auto* connection = Find(id)) {
                connection->Queue(std::move(payload));
            }
        });
    }

    void SendToMany(std::span<const ConnectionId> ids, std::span<const std::uint8_t> bytes) {
        if (ids.empty()) {
            return;
        }
        // The receivers share one copy of the bytes: 10000 bytes to 50 connections take one buffer
        // of 10000, not 50. Each connection still counts the full size against its own limit.
        asio::post(_io.Context(), [this, ids = std::vector<ConnectionId>(ids.begin(), ids.end()),
                                   payload = MakePayload(bytes)] {
            for (const ConnectionId id : ids) {
                if (auto* connection = Find(id)) {
                    connection->Queue(payload);
                }
            }
        });
    }

    void Close(ConnectionId id, std::uint16_t code) {
        asio::post(_io.Context(), [this, id, code] {
            if (auto* connection = Find(id)) {
                connection->CloseAfterQueue(code);
            }
        });
    }

    void Stop() {
        if (_stopped) {
            return;
        }
        // Set even when the server never started, so that a later Start throws.
        _stopped = true;
        if (!_io.Started()) {
            return;
        }
        asio::post(_io.Context(), [this] {
            beast::error_code ignored;
            _acceptor.close(ignored);
            // Abort only closes sockets, and End runs later from the handlers. That matters here,
            // since Ended erases from the map being looped over.
            for (auto& [id, connection] : _connections) {
                connection->Abort();
            }
        });
        if (!_io.Join(StopGrace)) {
            Log::Warning("web-socket server: connections did not end in time; stopping outright");
        }
    }

    void Opened(ConnectionId id, const std::string& address) override { _owner.OnConnect.Raise(id, address); }

    void Received(ConnectionId id, std::span<const std::uint8_t> bytes) override {
        _owner.OnMessage.Raise(id, bytes);
    }

    void Ended(ConnectionId id, bool wasOpen) override {
        // The connection object may be the one running this call: keep it alive until we return.
        auto found = _connections.find(id);
        if (found == _connections.end()) {
            return;
        }
        std::shared_ptr<IConnection> keep = std::move(found->second);
        _connections.erase(found);
        if (wasOpen) {
            _owner.OnDisconnect.Raise(id);
        }
    }

private:
    static Payload MakePayload(std::span<const std::uint8_t> bytes) {
        return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    }

    // The bare pointer is good for the current handler only; by a later one the connection may
    // have been erased.
    IConnection* Find(ConnectionId id) {
        auto found = _connections.find(id);
        return found == _connections.end() ? nullptr : found->second.get();
    }

    void LoadTls() {
        // No files means plain connections: _tls stays empty, and Adopt goes by that. One file
        // without the other throws, so the server does not quietly start without TLS.
        if (_options.CertificateFile.empty() && _options.PrivateKeyFile.empty()) {
            return;
        }
        if (_options.CertificateFile.empty() || _options.PrivateKeyFile.empty()) {
            throw std::runtime_error("web-socket server: TLS needs both a certificate file and a key file");
        }
        _tls.emplace(ssl::context::tls_server);
        Beast::RefuseOldProtocols(*_tls);
        beast::error_code error;
        _tls->use_certificate_chain_file(_options.CertificateFile, error);
        if (error) {
            throw std::runtime_error("web-socket server: cannot load the certificate \"" +
                                     _options.CertificateFile + "\": " + error.message());
        }
        _tls->use_private_key_file(_options.PrivateKeyFile, ssl::context::pem, error);
        if (error) {
            throw std::runtime_error("web-socket server: cannot load the private key \"" +
                                     _options.PrivateKeyFile + "\": " + error.message());
        }
    }

    void Listen() {
        const std::string where = _options.Address + ":" + std::to_string(_options.Port);
        beast::error_code error;
        // Names are not resolved: localhost is refused, and a numeric address is needed.
        const auto address = asio::ip::make_address(_options.Address, error);
        if (error) {
            throw std::runtime_error("web-socket server: \"" + _options.Address + "\" is not an IP address");
        }
        const tcp::endpoint endpoint(address, _options.Port);
        // Takes error by reference, so it reports the failure of the step that has just run.
        auto fail = [&](const char* step) {
            throw std::runtime_error("web-socket server: cannot listen on " + where + " (" + step +
                                     "): " + error.message());
        };
        if (_acceptor.open(endpoint.protocol(), error); error) {
            fail("open");
        }
        // Must come before bind. It lets a restarted server take the port while connections of the
        // previous run linger in TIME_WAIT.
        if (_acceptor.set_option(asio::socket_base::reuse_address(true), error); error) {
            fail("reuse address");
        }
        if (_acceptor.bind(endpoint, error); error) {
            fail("bind");
        }
        if (_acceptor.listen(asio::socket_base::max_listen_connections, error); error) {
            fail("listen");
        }
        // Asks the socket, not the options: with Port 0 the system picks a free port, and this is
        // where it becomes known.
        _port = _acceptor.local_endpoint().port();
    }

    void AcceptNext() {
        _acceptor.async_accept([this](const beast::error_code& error, tcp::socket socket) {
            // An accept may have succeeded just before Stop closed the acceptor; the second test
            // drops that socket instead of adopting it during shutdown.
            if (error == asio::error::operation_aborted || !_acceptor.is_open()) {
                return;
            }
            if (error) {
                Log::Warning("web-socket server: accept failed: " + Describe(error));
            } else {
                Adopt(std::move(socket));
            }
            AcceptNext();
        });
    }

    void Adopt(tcp::socket socket) {
        // Ids count up from 1 and ended ones are not handed out again, so a stale id finds nothing
        // and cannot reach another client.
        const ConnectionId id = ++_lastId;
        // Small messages go out at once: waiting to merge them with later ones (Nagle) meets the peer's
        // delayed acknowledgement and holds an answer back by tens of milliseconds.
        beast::error_code error;
        if (socket.set_option(tcp::no_delay(true), error); error) {
            Log::Warning("web-socket server: connection " + std::to_string(id) +
                         ": cannot turn off Nagle's algorithm: " + Describe(error));
        }
        std::shared_ptr<IConnection> connection;
        if (_tls) {
            connection = std::make_shared<TlsConnection>(*this, id, _options, std::move(socket), *_tls);
        } else {
            connection = std::make_shared<PlainConnection>(*this, id, _options, std::move(socket));
        }
        // Entered before it starts, because the map holds the server's reference and Ended looks
        // the connection up there.
        _connections.emplace(id, connection);
        connection->Start();
    }

    WebSocketServer& _owner;
    Options _options;
    std::optional<ssl::context> _tls;
    Beast::IoThread _io;
    // Built from the context in _io, so it must stay declared after it. Destruction runs in
    // reverse: connections and acceptor go before the context they use.
    tcp::acceptor _acceptor{_io.Context()};
    std::unordered_map<ConnectionId, std::shared_ptr<IConnection>> _connections;
    ConnectionId _lastId = 0;
    std::uint16_t _port = 0;
    bool _stopped = false;
};

WebSocketServer::WebSocketServer(Options options)
    : _impl(std::make_unique<Impl>(*this, std::move(options))) {}
// Destroying Impl stops the server, so an explicit Stop beforehand is optional.
WebSocketServer::~WebSocketServer() = default;

void WebSocketServer::Start() {
    _impl->Start();
}
std::uint16_t WebSocketServer::Port() const {
    return _impl->Port();
}
void WebSocketServer::Send(ConnectionId connection, std::span<const std::uint8_t> bytes) {
    _impl->Send(connection, bytes);
}
void WebSocketServer::SendToMany(std::span<const ConnectionId> connections,
                                 std::span<const std::uint8_t> bytes) {
    _impl->SendToMany(connections, bytes);
}
void WebSocketServer::Close(ConnectionId connection, std::uint16_t code) {
    _impl->Close(connection, code);
}
void WebSocketServer::Stop() {
    _impl->Stop();
}

} // namespace Platform::Net
