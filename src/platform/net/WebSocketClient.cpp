// The client side of the web-socket transport. All Beast code of the client lives in this file.
#include "platform/net/WebSocketClient.h"

#include "platform/common/Log.h"
#include "platform/net/BeastSupport.h"
#include "platform/net/WebSocketError.h"
#include "platform/net/WebSocketUrl.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Platform::Net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Runs one web-socket connection over Beast, plain or TLS, and carries calls from the owner's
// thread over to an io thread. Impl posts them to a Connection, which resolves, connects, does the
// TLS handshake for wss and the web-socket handshake, then keeps a read pending and writes its
// queue one message at a time. The two sides meet in Shared, whose state changes wake the waiting
// destructor. A failed step or read leads to End, which fails the unsent messages, moves the state
// to Closed and raises OnClose.
constexpr auto ConnectTimeout = std::chrono::seconds(30);
// How long the destructor lets a closing handshake in progress finish, and then how long it waits
// for the io thread to wind down before stopping it outright.
constexpr auto CloseGrace = std::chrono::seconds(1);
constexpr auto StopGrace = std::chrono::seconds(2);
// The web-socket protocol reserves 1006 for a connection that ended without a close frame; it is
// never sent. RequestClose also stores it to mark an abandoned connection attempt.
constexpr std::uint16_t NoCloseFrame = 1006;

using Beast::Describe;

// The outcome of one send, handed back to the thread waiting in Send.
using SendResult = std::promise<std::string>;

// Owns the message, because async_write only refers to the bytes and they must stay in place until
// OnWritten. An empty string in Result means written; other text is the cause of a failure.
struct Outgoing {
    std::vector<std::uint8_t> Bytes;
    std::shared_ptr<SendResult> Result; // null when nobody waits
};

// The state shared by the client object and the connection running on the io thread.
struct Shared {
    explicit Shared(IWebSocket& owner) : Owner(owner) {}

    // The io thread and the owner's thread both move the state, so every move is made under the
    // mutex and only along the allowed ways: a close requested during the handshake must not be
    // undone by the handshake's end, nor an end already reached by a late close request.
    bool MoveTo(WebSocketState next) {
        {
            std::lock_guard guard(Mutex);
            const WebSocketState current = Current.load();
            // Closed may be entered from any state. If Close is called during the handshake, the
            // state goes from Connecting to Closing, so the later move to Open returns false and
            // changes nothing.
            const bool allowed = next == WebSocketState::Closed ||
                                 (next == WebSocketState::Open && current == WebSocketState::Connecting) ||
                                 (next == WebSocketState::Closing &&
                                  (current == WebSocketState::Connecting || current == WebSocketState::Open));
            if (!allowed) {
                return false;
            }
            // Written under the mutex although it is atomic: a waiter that has just tested the old
            // value could otherwise miss the notification below.
            Current = next;
        }
        Changed.notify_all();
        return true;
    }

    IWebSocket& Owner;
    std::atomic<WebSocketState> Current{WebSocketState::Connecting};
    std::mutex Mutex;
    std::condition_variable Changed;
};

class IConnection {
public:
    virtual ~IConnection() = default;
    virtual void Start() = 0;
    virtual void Queue(Outgoing outgoing) = 0;
    virtual void RequestClose(std::uint16_t code, std::string reason) = 0;
    virtual void Abort() = 0;
};

// Each asynchronous step captures a shared pointer to the connection, so the object outlives its
// last pending handler. The fields need no lock because, once started, they are touched on the io
// thread alone.
template <class Stream>
class Connection final : public IConnection, public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;

    template <class... StreamArgs>
    Connection(Shared& shared, WebSocketUrl url, asio::io_context& io, StreamArgs&&... streamArgs)
        : _shared(shared), _url(std::move(url)), _resolver(io), _ws(std::forward<StreamArgs>(streamArgs)...) {
    }

    void Start() override {
        _resolver.async_resolve(
            _url.Host, std::to_string(_url.Port),
            [self = this->shared_from_this()](const beast::error_code& error,
                                              const tcp::resolver::results_type& results) {
                self->OnResolved(error, results);
            });
    }

    void Queue(Outgoing outgoing) override {
        // Send tests the state on its own thread, so a close can slip in before its message
        // arrives here. The waiting sender is then told, not left blocked.
        if (_ended || _closeCode) {
            Fail(outgoing, "the connection is closed");
            return;
        }
        _queue.push_back(std::move(outgoing));
        // The stream takes one write at a time; while one runs, OnWritten goes on to this message
        // later.
        if (!_writing) {
            WriteNext();
        }
    }

    void RequestClose(std::uint16_t code, std::string reason) override {
        if (_ended || _closeCode) {
            return;
        }
        if (!_open) {
            // Still connecting: there is no handshake to close, only an attempt to give up.
            _closeCode = NoCloseFrame;
            // The close code is set before this call so that the operation_aborted it causes
            // counts as a clean end and is not logged.
            Abort();
            return;
        }
        _closeCode = code;
        _closeReason = std::move(reason);
        // With a write under way, the close frame waits until the queue has drained, so messages
        // accepted earlier go out first.
        if (!_writing) {
            WriteNext();
        }
    }

    // Cuts the connection without a closing handshake. Pending operations then complete with an
    // error, and their handlers call End. Shutdown errors are ignored because the socket may never
    // have been connected.
    void Abort() override {
        _resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).close();
    }

private:
    void OnResolved(const beast::error_code& error, const tcp::resolver::results_type& results) {
        if (error) {
            return End("cannot resolve " + _url.Host, error);
        }
        // Not renewed until StartWebSocket lifts it, so connecting and the TLS handshake share the
        // 30 seconds: a connect that takes 12 leaves 18 for TLS. Name resolution comes earlier and
        // is not counted.
        beast::get_lowest_layer(_ws).expires_after(ConnectTimeout);
        beast::get_lowest_layer(_ws).async_connect(
            results,
            [self = this->shared_from_this()](const beast::error_code& connectError, const tcp::endpoint&) {
                self->OnConnected(connectError);
            });
    }

    void OnConnected(const beast::error_code& error) {
        if (error) {
            return End("cannot connect to " + _url.HostHeader(), error);
        }
        // Requests are small and each one is awaited: send them at once rather than wait to merge them
        // with later ones (Nagle), which against the server's delayed acknowledgement costs tens of ms.
        beast::error_code optionError;
        if (beast::get_lowest_layer(_ws).socket().set_option(tcp::no_delay(true), optionError); optionError) {
            Log::Warning("web-socket " + _url.HostHeader() +
                         ": cannot turn off Nagle's algorithm: " + Describe(optionError));
        }
        // StartTls uses members that only a TLS stream has, so the plain version must not compile
        // a call to it.
        if constexpr (IsTls) {
            StartTls();
        } else {
            StartWebSocket();
        }
    }

    void StartTls() {
        beast::error_code error;
        // The host is parsed just for its error: a numeric address parses and gives true, a name
        // such as localhost fails and gives false.
        const bool isAddress = (asio::ip::make_address(_url.Host, error), !error);
        // SNI carries host names only, never address literals.
        if (!isAddress && !SSL_set_tlsext_host_name(_ws.next_layer().native_handle(), _url.Host.c_str())) {
            return End(
                "cannot set the TLS server name",
                beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
        }
        // Both settings must precede the handshake. verify_peer rejects a certificate that no
        // trusted authority vouches for, and the callback also demands that it was issued for this
        // host.
        _ws.next_layer().set_verify_mode(ssl::verify_peer);
        _ws.next_layer().set_verify_callback(ssl::host_name_verification(_url.Host));
        _ws.next_layer().async_handshake(
            ssl::stream_base::client, [self = this->shared_from_this()](const beast::error_code& tlsError) {
                if (tlsError) {
                    return self->End("TLS handshake failed", tlsError);
                }
                self->StartWebSocket();
            });
    }

    void StartWebSocket() {
        // From here on the web-socket stream keeps its own handshake and close timeouts.
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        _ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "tuvra-client");
        }));
        _ws.binary(true);
        _ws.async_handshake(
            _url.HostHeader(), _url.Target,
            [self = this->shared_from_this()](const beast::error_code& error) { self->OnHandshake(error); });
    }

    void OnHandshake(const beast::error_code& error) {
        if (error) {
            return End("web-socket handshake failed", error);
        }
        if (_closeCode) {
            return Abort();
        }
        _open = true;
        ReadNext();
        // If Close was called during the handshake, the state is already Closing, the move is
        // refused and OnOpen is not raised; the posted RequestClose then finds _open set and does
        // a closing handshake. The read started above cannot complete before this handler returns,
        // so OnOpen precedes the first OnMessage.
        if (_shared.MoveTo(WebSocketState::Open)) {
            _shared.Owner.OnOpen.Raise();
        }
    }

    // The pending read also lets Beast answer pings and notice the server's close frame, so
    // reading must go on even when no message is expected.
    void ReadNext() {
        _ws.async_read(_buffer, [self = this->shared_from_this()](const beast::error_code& error,
                                                                  std::size_t) { self->OnRead(error); });
    }

    void OnRead(const beast::error_code& error) {
        if (error) {
            return End("read failed", error);
        }
        const auto data = _buffer.cdata();
        // The handler gets a view into the read buffer, valid just for this call. Consuming
        // afterwards matters: the next read appends, and would otherwise deliver this message
        // again in front of the new one.
        _shared.Owner.OnMessage.Raise({static_cast<const std::uint8_t*>(data.data()), data.size()});
        _buffer.consume(_buffer.size());
        ReadNext();
    }

    void WriteNext() {
        if (_ended) {
            return;
        }
        if (!_queue.empty()) {
            _writing = true;
            _writingMessage = true;
            _ws.async_write(asio::buffer(_queue.front().Bytes),
                            [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
                                self->OnWritten(error);
                            });
        } else if (_closeCode && !_closeSent) {
            _writing = true;
            _closeSent = true;
            // Success needs no action here: a completed closing handshake also ends the pending
            // read, and OnRead calls End.
            _ws.async_close(
                websocket::close_reason(static_cast<websocket::close_code>(*_closeCode), _closeReason),
                [self = this->shared_from_this()](const beast::error_code& error) {
                    self->_writing = false;
                    if (error) {
                        self->End("closing handshake failed", error);
                    }
                });
        }
    }

    void OnWritten(const beast::error_code& error) {
        // The flags drop and the message leaves the queue before End can run. With three queued
        // and the first failing, that one is failed here and the other two in End.
        _writing = false;
        _writingMessage = false;
        // If a failed read has already run End, this message was left in the queue for this call,
        // which still answers its sender.
        Outgoing done = std::move(_queue.front());
        _queue.pop_front();
        if (error) {
            Fail(done, Describe(error));
            return End("write failed", error);
        }
        if (done.Result) {
            done.Result->set_value({});
        }
        WriteNext();
    }

    // A promise may be set only once, so callers discard the message or take it off the queue
    // right after this.
    static void Fail(Outgoing& outgoing, const std::string& cause) {
        if (outgoing.Result) {
            outgoing.Result->set_value(cause);
        }
    }

    // After our own close a pending read ends with operation_aborted or closed: both are a clean end.
    bool IsCleanEnd(const beast::error_code& error) const {
        return error == websocket::error::closed ||
               (_closeCode && (error == asio::error::operation_aborted || error == asio::error::eof ||
                               error == ssl::error::stream_truncated));
    }

    void End(const std::string& what, const beast::error_code& error) {
        // A broken connection can fail both the pending read and the pending write. The first to
        // arrive ends it and the other returns here, so OnClose is raised once.
        if (_ended) {
            return;
        }
        _ended = true;
        if (!IsCleanEnd(error)) {
            Log::Warning("web-socket " + _url.HostHeader() + ": " + what + ": " + Describe(error));
        }
        // A message still being written keeps its bytes until the write lets go of them (OnWritten).
        const auto unsent = _queue.begin() + (_writingMessage ? 1 : 0);
        // With three queued and the first being written, the loop starts at the second and fails
        // two; with no message being written it starts at the first.
        for (auto outgoing = unsent; outgoing != _queue.end(); ++outgoing) {
            Fail(*outgoing, "the connection ended: " + Describe(error));
        }
        _queue.erase(unsent, _queue.end());
        const bool closeFrame = error == websocket::error::closed || _closeSent;
        // A server that closes with 1001 gives 1001 here; a connection that drops without a close
        // frame gives 1006.
        const std::uint16_t code = closeFrame && _ws.reason().code != websocket::close_code::none
                                       ? static_cast<std::uint16_t>(_ws.reason().code)
                                       : NoCloseFrame;
        const std::string reason(_ws.reason().reason.c_str());
        Abort();
        // The state moves before the event, so an OnClose handler already sees Closed.
        _shared.MoveTo(WebSocketState::Closed);
        _shared.Owner.OnClose.Raise(code, reason);
    }

    Shared& _shared;
    WebSocketUrl _url;
    tcp::resolver _resolver;
    websocket::stream<Stream> _ws;
    beast::flat_buffer _buffer;
    std::deque<Outgoing> _queue;
    std::optional<std::uint16_t> _closeCode;
    std::string _closeReason;
    bool _open = false;
    bool _writing = false;
    // _writing also covers the close frame, while this flag covers messages alone: it tells End
    // whether the front of the queue is still in use.
    bool _writingMessage = false;
    bool _closeSent = false;
    bool _ended = false;
};

// For ws there is no context, and ExtraCaFile is not looked at. Missing system authorities are
// just a warning, since the extra file may supply the one needed; a named file that fails to load
// throws, and so fails the client's constructor.
std::optional<ssl::context> MakeTlsContext(const WebSocketUrl& url, const WebSocketClient::Options& options) {
    if (!url.Secure) {
        return std::nullopt;
    }
    std::optional<ssl::context> context(std::in_place, ssl::context::tls_client);
    Beast::RefuseOldProtocols(*context);
    beast::error_code error;
    context->set_default_verify_paths(error);
    if (error) {
        Log::Warning("web-socket: the system certificate authorities cannot be loaded: " + Describe(error));
    }
    if (!options.ExtraCaFile.empty()) {
        context->load_verify_file(options.ExtraCaFile, error);
        if (error) {
            throw std::invalid_argument("web-socket: cannot load the certificate authority \"" +
                                        options.ExtraCaFile + "\": " + error.message());
        }
    }
    return context;
}

} // namespace

class WebSocketClient::Impl {
public:
    Impl(IWebSocket& owner, const std::string& url, const Options& options)
        : _url(WebSocketUrl::Parse(url)), _tls(MakeTlsContext(_url, options)), _shared(owner) {}

    ~Impl() {
        if (!_io.Started()) {
            return;
        }
        {
            std::unique_lock lock(_shared.Mutex);
            // Waits just while the state is Closing; in another state the condition holds at once.
            // A stuck closing handshake costs 1 second here, and Join then gets up to 2 more.
            _shared.Changed.wait_for(lock, CloseGrace,
                                     [this] { return _shared.Current.load() != WebSocketState::Closing; });
        }
        asio::post(_io.Context(), [connection = _connection] { connection->Abort(); });
        if (!_io.Join(StopGrace)) {
            Log::Warning("web-socket " + _url.HostHeader() + ": the connection did not end in time");
        }
    }

    void Connect() {
        if (_connection) {
            return;
        }
        if (_shared.Current.load() != WebSocketState::Connecting) {
            return; // closed before it ever connected
        }
        asio::io_context& io = _io.Context();
        if (_tls) {
            _connection = std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(_shared, _url,
                                                                                             io, io, *_tls);
        } else {
            _connection = std::make_shared<Connection<beast::tcp_stream>>(_shared, _url, io, io);
        }
        _io.Start();
        asio::post(io, [connection = _connection] { connection->Start(); });
    }

    void Send(std::span<const std::uint8_t> bytes) {
        // Open is reached only after Connect has made the connection, so past this test
        // _connection is not null.
        if (_shared.Current.load() != WebSocketState::Open) {
            throw WebSocketError(WebSocketError::NotOpen);
        }
        Outgoing outgoing{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), nullptr};
        // Waiting here would block the very thread that has to do the write. The message is queued
        // without a Result, and a write that fails later reaches the owner through OnClose
        // instead.
        if (_io.Context().get_executor().running_in_this_thread()) {
            _connection->Queue(std::move(outgoing));
            return;
        }
        outgoing.Result = std::make_shared<SendResult>();
        std::future<std::string> written = outgoing.Result->get_future();
        asio::post(_io.Context(), [connection = _connection, outgoing = std::move(outgoing)]() mutable {
            connection->Queue(std::move(outgoing));
        });
        // Blocks until the message is written or failed. Written means handed to the transport,
        // not read by the server.
        if (std::string cause = written.get(); !cause.empty()) {
            throw WebSocketError(WebSocketError::SendFailed, cause);
        }
    }

    void Close(std::uint16_t code, std::string_view reason) {
        if (!_connection) {
            // Moving to Closing first is what detects a second Close, since Closed can be entered
            // from any state. Nothing was started, so no OnClose is raised, and a later Connect
            // returns without connecting.
            if (!_shared.MoveTo(WebSocketState::Closing)) {
                throw WebSocketError(WebSocketError::AlreadyClosing);
            }
            _shared.MoveTo(WebSocketState::Closed);
            return;
        }
        // Moved on the caller's thread, so State shows Closing and Send throws even before the io
        // thread has handled the request.
        if (!_shared.MoveTo(WebSocketState::Closing)) {
            throw WebSocketError(WebSocketError::AlreadyClosing);
        }
        asio::post(_io.Context(), [connection = _connection, code, reason = std::string(reason)]() mutable {
            connection->RequestClose(code, std::move(reason));
        });
    }

    WebSocketState State() const { return _shared.Current.load(); }

private:
    // The order matters. _tls is built from _url, so it comes after it; and destruction runs in
    // reverse, so the connection pointer and the io thread go before the state and the TLS context
    // that handlers use.
    WebSocketUrl _url;
    std::optional<ssl::context> _tls;
    Shared _shared;
    Beast::IoThread _io;
    std::shared_ptr<IConnection> _connection;
};

WebSocketClient::WebSocketClient(const std::string& url, Options options)
    : _impl(std::make_unique<Impl>(*this, url, options)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
WebSocketClient::~WebSocketClient() = default;

void WebSocketClient::Connect() {
    _impl->Connect();
}
void WebSocketClient::Send(std::span<const std::uint8_t> bytes) {
    _impl->Send(bytes);
}
void WebSocketClient::Close(std::uint16_t code, std::string_view reason) {
    _impl->Close(code, reason);
}
WebSocketState WebSocketClient::State() const {
    return _impl->State();
}

} // namespace Platform::Net
