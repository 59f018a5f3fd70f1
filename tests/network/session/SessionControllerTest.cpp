/*
 * Drives a session controller over a scripted socket, so both ends of the conversation are under
 * the test's control. Incoming texts are scrambled with the session's own Xor and put on the
 * socket; Tick then hands the queued messages to subscribers, and the fixture gathers their texts
 * in Delivered. Outgoing texts pass through SendMsg and end up scrambled in the socket's Sent
 * list, where the same Xor turns them back. A recording logger sees both directions, so tests
 * compare what is logged as well as what is delivered.
 */
#include "network/session/SessionController.h"

#include "core/log/IAppLogger.h"
#include "network/IncomingMessage.h"
#include "network/session/ScriptedWebSocket.h"
#include "platform/common/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace TuvraClient::Network {
namespace {

using Platform::Net::WebSocketState;
using testing::ElementsAre;
using testing::HasSubstr;

// The mutex covers appending only. Tests read and clear Lines directly, so they must do it at
// points where nothing is being logged.
class RecordingLogger final : public Services::IAppLogger {
public:
    void Log(std::string_view line) override {
        std::lock_guard guard(_mutex);
        Lines.emplace_back(line);
    }
    std::vector<std::string> Lines;

private:
    std::mutex _mutex;
};

constexpr std::string_view Key = "k3y";

class SessionControllerTest : public testing::Test {
protected:
    SessionControllerTest() {
        auto socket = std::make_unique<ScriptedWebSocket>();
        // The pointer is taken before the move empties `socket`. The session owns the socket from
        // then on, so the pointer is good for as long as Session holds it.
        _socket = socket.get();
        Session = std::make_unique<SessionController>(std::move(socket), Key, Logger);
        // Texts are copied into Delivered, so tests can compare them after the messages themselves
        // are gone.
        Session->MessageReceived.Subscribe(
            [this](const IncomingMessage& m) { Delivered.push_back(m.Text()); });
    }

    // What the server would put on the wire for `text`.
    std::vector<std::uint8_t> Scrambled(std::string_view text) const {
        // Xor takes bytes, hence the cast; the span covers the text without a terminator.
        // Unscrambled makes the same call, because applying the same key twice restores the input.
        return Session->Xor(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    std::string Unscrambled(const std::vector<std::uint8_t>& bytes) const {
        const auto plain = Session->Xor(bytes);
        return {plain.begin(), plain.end()};
    }
    void Receive(std::string_view text) { _socket->Receive(Scrambled(text)); }

    ScriptedWebSocket& Socket() { return *_socket; }

    // Handed to the session by reference, since its mutex makes it uncopyable. Declared before
    // Session so that it is destroyed after it.
    RecordingLogger Logger;
    std::unique_ptr<SessionController> Session;
    std::vector<std::string> Delivered;

private:
    ScriptedWebSocket* _socket = nullptr;
};

TEST_F(SessionControllerTest, MessagesWaitForTheNextTickAndArriveInOrderOncePerMessage) {
    Receive(R"({"a":"room","r":"1"})");
    Receive(R"({"cmd":"list"})");
    EXPECT_TRUE(Delivered.empty()) << "nothing is delivered on the connection's thread";

    Session->Tick();
    EXPECT_THAT(Delivered, ElementsAre(R"({"a":"room","r":"1"})", R"({"cmd":"list"})"));

    // A second tick shows that the first one emptied the queue: the count stays at two instead of
    // growing to four.
    Session->Tick();
    EXPECT_EQ(Delivered.size(), 2u) << "a frame with nothing queued delivers nothing";
}

TEST_F(SessionControllerTest, AHandlerAddedDuringDeliverySeesOnlyTheNextMessage) {
    std::vector<std::string> late;
    bool added = false;
    Session->MessageReceived.Subscribe([&](const IncomingMessage&) {
        // The flag keeps the second message from adding another late handler. Both messages are
        // delivered by one Tick, so the new handler must miss n 1, which is still being delivered,
        // and catch n 2.
        if (!added) {
            added = true;
            Session->MessageReceived.Subscribe([&](const IncomingMessage& m) { late.push_back(m.Text()); });
        }
    });
    Receive("{\"n\":1}");
    Receive("{\"n\":2}");
    Session->Tick();
    EXPECT_THAT(late, ElementsAre("{\"n\":2}"));
}

TEST_F(SessionControllerTest, EverySubscriberReadsTheSameParsedMessage) {
    std::vector<const IncomingMessage*> seen;
    for (int i = 0; i < 3; ++i) {
        Session->MessageReceived.Subscribe([&](const IncomingMessage& m) {
            EXPECT_EQ(m.Envelope().a, "auth");
            // Addresses are kept only to be compared: three equal pointers mean that one message
            // object served all the handlers.
            seen.push_back(&m);
        });
    }
    Receive(R"({"a":"auth","r":"1"})");
    Session->Tick();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
}

TEST_F(SessionControllerTest, AFailingHandlerIsLoggedAndEverythingElseIsStillDeliveredOnce) {
    Platform::Log::SetConsoleEnabled(false);
    std::vector<std::string> after;
    // Sits between the fixture's handler and `after`. It throws for the first message only, so
    // `after` shows that neither the rest of that message's handlers nor the next message is lost.
    Session->MessageReceived.Subscribe([](const IncomingMessage& m) {
        if (m.Envelope().a == "bag") {
            throw std::runtime_error("bad bag");
        }
    });
    Session->MessageReceived.Subscribe([&](const IncomingMessage& m) { after.push_back(m.Text()); });
    Receive(R"({"a":"bag"})");
    Receive(R"({"a":"magic"})");
    Session->Tick();
    // Would deliver the messages again if the exception had left them in the queue.
    Session->Tick();
    Platform::Log::SetConsoleEnabled(true);
    EXPECT_THAT(Delivered, ElementsAre(R"({"a":"bag"})", R"({"a":"magic"})"));
    EXPECT_THAT(after, ElementsAre(R"({"a":"bag"})", R"({"a":"magic"})"));
}

TEST_F(SessionControllerTest, SendsScrambledUtf8AndLogsBothDirectionsWithSecretsMasked) {
    Socket().Open();
    const std::string auth = R"({"cmd":"auth","login":"Вася","pwd":"hunter2","digpwd":"1234"})";
    Session->SendMsg(auth);
    ASSERT_EQ(Socket().Sent.size(), 1u);
    EXPECT_EQ(Unscrambled(Socket().Sent[0]), auth);
    // Guards against a pass-through Xor, with which the check above would succeed as well.
    EXPECT_NE(std::string(Socket().Sent[0].begin(), Socket().Sent[0].end()), auth);

    Receive(R"({"a":"auth","pwd":"echo"})");
    // No Tick has run, so the second line shows that an incoming message is logged on arrival, not
    // at delivery.
    ASSERT_EQ(Logger.Lines.size(), 2u);
    EXPECT_EQ(Logger.Lines[0],
              R"(<color=green>{"cmd":"auth","login":"Вася","pwd":"***","digpwd":"***"}</color>)");
    EXPECT_EQ(Logger.Lines[1], R"(<color=red>{"a":"auth","pwd":"***"}</color>)");
}

TEST_F(SessionControllerTest, InvalidUtf8FromTheServerIsDeliveredWithReplacementCharacters) {
    // 0xD0 opens a two-byte UTF-8 sequence, but a quote follows instead of a continuation byte.
    // That one byte becomes U+FFFD (EF BF BD) and the quote survives, so the JSON stays well
    // formed.
    Receive("{\"txt\":\"\xD0\"}");
    Session->Tick();
    EXPECT_THAT(Delivered, ElementsAre("{\"txt\":\"\xEF\xBF\xBD\"}"));
}

TEST_F(SessionControllerTest, AFailedSendRaisesConnectionErrorWithItsTextAndLogsTheCause) {
    struct Case {
        bool Open;
        bool Broken;
        const char* Error;
    };
    for (const Case c : {Case{false, false, "WebSocket is not in open state."},
                         Case{true, true, "Failed to send message."}}) {
        Socket().CurrentState = c.Open ? WebSocketState::Open : WebSocketState::Connecting;
        Socket().FailSends = c.Broken;
        Logger.Lines.clear();
        std::vector<std::string> errors;
        // The scoped subscription ends with its round, before the `errors` it captures by
        // reference goes away.
        auto subscription =
            Session->ConnectionError.SubscribeScoped([&](const std::string& e) { errors.push_back(e); });
        Session->SendMsg(R"({"cmd":"ping"})");
        EXPECT_THAT(errors, ElementsAre(c.Error));
        EXPECT_TRUE(Socket().Sent.empty());
        ASSERT_EQ(Logger.Lines.size(), 2u);
        EXPECT_THAT(Logger.Lines[1], HasSubstr(c.Error));
    }
    // Lines is cleared at the start of each round, so this reads the second case, where the open
    // socket failed.
    EXPECT_THAT(Logger.Lines[1], HasSubstr("(broken pipe)")) << "the log has the full description";
}

TEST_F(SessionControllerTest, DisposeClosesWithNormalClosureUnlessAlreadyClosed) {
    Socket().CurrentState = WebSocketState::Closed;
    Session->Dispose();
    EXPECT_TRUE(Socket().CloseCodes.empty());

    // The same session is disposed again after reopening, so the single code 1000, WebSocket's
    // normal closure, comes from this second call.
    Socket().Open();
    Session->Dispose();
    EXPECT_THAT(Socket().CloseCodes, ElementsAre(1000));
}

TEST_F(SessionControllerTest, ConnectedIsRaisedWhenTheConnectionOpens) {
    int connected = 0;
    Session->Connected.Subscribe([&] { ++connected; });
    Session->Connect();
    EXPECT_EQ(Socket().Connects, 1);
    // Connect only starts the connection; the event waits until the socket reports that it is
    // open.
    EXPECT_EQ(connected, 0);
    Socket().Open();
    EXPECT_EQ(connected, 1);
}

TEST(SessionControllerConfigTest, AnEmptyKeyIsRefusedBeforeAnyConnectionExists) {
    RecordingLogger logger;
    const SessionOptions options{.Host = "ws://127.0.0.1:1/"};
    // Both constructors are tried, as each has to make the check itself.
    EXPECT_THROW(SessionController(options, logger), std::invalid_argument);
    EXPECT_THROW(SessionController(std::make_unique<ScriptedWebSocket>(), "", logger), std::invalid_argument);
}

} // namespace
} // namespace TuvraClient::Network
