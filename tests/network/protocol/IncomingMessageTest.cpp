/*
 * Checks that a message parses its text lazily and at most once, however it is read. The tests
 * wrap construction and reading in a parse counter, then ask the same message for its envelope,
 * typed records, message kind and tree. The outcome of that single parse is kept, whether a tree
 * or an error, and survives a move. A failed envelope conversion is separate from a failed parse:
 * other records stay readable.
 */
#include "network/IncomingMessage.h"

#include "network/responses/ChatMessages.h"
#include "network/responses/ItemResponses.h"
#include "platform/json/Document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Network {
namespace {

using Platform::Json::Document;
using Platform::Json::JsonError;

// The parses a piece of code causes, seen through the parse counter.
template <class Body> std::uint64_t ParsesDuring(Body body) {
    // The counter runs on across tests, so the difference is what matters. Any parse inside the
    // body is counted, including one made by a helper.
    const std::uint64_t before = Document::ParseCount();
    body();
    return Document::ParseCount() - before;
}

TEST(IncomingMessage, ParsesOnceHoweverManyReadersAsk) {
    // An optional lets the message be built inside the measured code and still be used afterwards.
    std::optional<IncomingMessage> message;
    const auto parses = ParsesDuring([&] {
        message.emplace(R"({"a":"map","r":"1","items":[[12.5,-40,"w0"]],"msg":{"act":"upd"}})");
        for (int reader = 0; reader < 3; ++reader) {
            EXPECT_TRUE(message->Envelope().Success());
            EXPECT_EQ(message->Read<Responses::MapResponse>().items->size(), 1u);
            std::optional<std::string> body;
            EXPECT_TRUE(message->GetMessageResponseType(body));
            EXPECT_EQ(body, "upd");
            EXPECT_EQ(message->Root().Find("a")->AsText(), "map");
        }
    });
    EXPECT_EQ(parses, 1u);
    // Equal addresses show that the envelope is stored and handed out by reference, not converted
    // again for each caller.
    EXPECT_EQ(&message->Envelope(), &message->Envelope());
}

// Construction and Text leave the parser untouched, so a message nobody reads costs no parse.
TEST(IncomingMessage, ParsesNothingUntilSomebodyReads) {
    const auto parses = ParsesDuring([] {
        const IncomingMessage message(R"({"a":"ping"})");
        EXPECT_EQ(message.Text(), R"({"a":"ping"})");
    });
    EXPECT_EQ(parses, 0u);
}

TEST(IncomingMessage, KeepsItsTreeWhenMovedAndTheSourceTextIsGone) {
    std::string text = R"({"a":"map","items":[[1,2,"k1"]]})";
    IncomingMessage first(text);
    // Forces the parse before the move, so the moved message has to carry an existing tree along.
    EXPECT_EQ(first.Envelope().a, "map");
    // Overwrites the caller's string in place. A message that still pointed into it would now read
    // blanks.
    text.assign(text.size(), ' ');
    const IncomingMessage moved(std::move(first));
    const auto map = moved.Read<Responses::MapResponse>();
    std::vector<Responses::ItemRow> rows;
    for (const auto& row : map.Items()) {
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<Responses::ItemRow>{{1.0f, 2.0f, "k1"}}));
    EXPECT_EQ(moved.Envelope().a, "map");
}

// Five reads cause one parse: the first failure is remembered and repeated with the same wording,
// whichever reader asks.
TEST(IncomingMessage, ATextThatIsNotJsonFailsTheSameWayForEveryReader) {
    const IncomingMessage message("{\"a\":\"auth\",");
    std::vector<std::string> errors;
    const auto parses = ParsesDuring([&] {
        const auto record = [&](auto read) {
            try {
                read();
                ADD_FAILURE() << "a reader did not fail";
            } catch (const JsonError& error) {
                errors.emplace_back(error.what());
            }
        };
        record([&] { message.Envelope(); });
        record([&] { message.Envelope(); });
        record([&] { message.Read<Responses::ChatMessage>(); });
        record([&] {
            std::optional<std::string> body;
            message.GetMessageResponseType(body);
        });
        record([&] { message.Root(); });
    });
    EXPECT_EQ(parses, 1u);
    // Stops the test here on a wrong count, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("not valid JSON"));
    for (const std::string& error : errors) {
        EXPECT_EQ(error, errors[0]);
    }
    EXPECT_EQ(message.Text(), "{\"a\":\"auth\",");
}

// The text is valid JSON, but a is an array and cannot become text. The chat record needs just
// msg, and the message kind falls back to the plain reading, giving false and "hello".
TEST(IncomingMessage, AnUnreadableEnvelopeStillLetsOtherRecordsBeRead) {
    const IncomingMessage message(R"({"a":["not","text"],"msg":"hello"})");
    EXPECT_THROW(message.Envelope(), JsonError);
    EXPECT_THROW(message.Envelope(), JsonError);
    EXPECT_EQ(message.Read<Responses::ChatMessage>().msg, "hello");
    std::optional<std::string> body;
    EXPECT_FALSE(message.GetMessageResponseType(body));
    EXPECT_EQ(body, "hello");
}

// A sender needs both cmd msg and a fid. An empty fid still counts as a sender with a key of its
// own, while a missing one gives NoSender. The msg value may be plain text.
TEST(IncomingMessage, TellsTheSenderOfARelayedMessageOnly) {
    const struct {
        const char* Text;
        std::uint64_t Sender;
    } cases[] = {
        {R"({"cmd":"msg","fid":"1007","msg":{"act":"upd"}})", IncomingMessage::SenderKey("1007")},
        {R"({"cmd":"msg","fid":"","msg":"hi"})", IncomingMessage::SenderKey("")},
        // Not relayed, or from nobody: no subscriber's key matches.
        {R"({"cmd":"chat","fid":"1007"})", IncomingMessage::NoSender},
        {R"({"a":"msg","fid":"1007"})", IncomingMessage::NoSender},
        {R"({"cmd":"msg","msg":"hi"})", IncomingMessage::NoSender},
    };
    for (const auto& c : cases) {
        const IncomingMessage message(c.Text);
        EXPECT_EQ(message.RelayedSenderKey(), c.Sender) << c.Text;
        // The second call must agree with the first, so a stored key cannot differ from a fresh
        // one.
        EXPECT_EQ(message.RelayedSenderKey(), c.Sender) << c.Text << " (asked again)";
    }
    // The same digits in another order must give another key.
    EXPECT_NE(IncomingMessage::SenderKey("1007"), IncomingMessage::SenderKey("1070"));
    EXPECT_NE(IncomingMessage::SenderKey(""), IncomingMessage::NoSender);
    EXPECT_THROW(IncomingMessage("{\"cmd\":").RelayedSenderKey(), JsonError);
}

} // namespace
} // namespace TuvraClient::Network
