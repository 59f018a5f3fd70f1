/*
 * Sends chat messages as players and checks who is told, what the history stores and what a later
 * list shows. A text message goes to the chat: it is checked, stored, relayed to those it concerns
 * and also returned to its sender. A message whose body is a JSON object takes another path,
 * relayed to the other players and never stored. The tests read the player queues in `link`, the
 * history in `chat` and, for restarts, the history's file; queues are often cleared first so that
 * only the texts of the step under test are counted.
 */
#include "network/APIResponse.h"
#include "network/responses/ListResponse.h"
#include "server/GameServerFixture.h"

#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::ChatRow;
using TuvraClient::Network::Responses::ListResponse;

// Goes through the JSON writer, so quotes and backslashes in the message are escaped. An empty
// `tid` is left out altogether; a test that needs an empty one in the request has to write the
// text itself.
std::string ChatText(std::string_view message, std::string_view tid = {}) {
    Platform::Json::Node::Object request{{"cmd", "msg"}, {"msg", std::string(message)}};
    if (!tid.empty()) {
        request.emplace_back("tid", std::string(tid));
    }
    return Platform::Json::Node(request).ToJson();
}

class MessageCommandTest : public Testing::GameServerFixture {
protected:
    // Asks for the list as this player, so the rows are the ones the server lets them see. All
    // queues are cleared first, for every player, to make the list the first text; take what you
    // still want to check before calling this.
    std::vector<ChatRow> ChatRowsFor(ConnectionId connection) {
        link.Forget();
        Send(connection, R"({"cmd":"list"})");
        const auto list = APIResponse::GetResponseOfType<ListResponse>(link.Take(connection).at(0));
        std::vector<ChatRow> rows;
        for (const ChatRow& row : list.Messages()) {
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(MessageCommandTest, APublicLineIsStoredAndEveryPlayerIsNotified) {
    LogInAll();
    Send(Alice, ChatText("Всем привет!"));
    for (const ConnectionId player : {Alice, Bob, Carol}) {
        EXPECT_EQ(link.Take(player), std::vector<std::string>{R"({"cmd":"msg","msg":"Всем привет!"})"})
            << player;
    }
    const std::vector<ChatRow> rows = ChatRowsFor(Carol);
    ASSERT_EQ(rows.size(), 1u);
    // The number, the time of the fixture's clock, the text, then the sender's uid and nick and
    // the recipient's. A public line has "0" and an empty nick as its recipient.
    EXPECT_EQ(rows[0], (ChatRow{"1", "12:05", "Всем привет!", "100", "alice", "0", ""}));
    EXPECT_TRUE(rows[0].IsPublic());
}

TEST_F(MessageCommandTest, APrivateLineReachesOnlyItsSenderAndRecipient) {
    LogInAll();
    Send(Alice, ChatText("public"));
    Send(Alice, ChatText("for bob only", "101"));
    // Carol was sent the public line, so without this her queue would not be empty below.
    link.Forget();
    Send(Bob, ChatText("reply to alice", "100"));
    EXPECT_EQ(link.Take(Alice).size(), 1u);
    EXPECT_EQ(link.Take(Bob).size(), 1u);
    EXPECT_TRUE(link.Take(Carol).empty());

    const std::vector<ChatRow> aliceRows = ChatRowsFor(Alice);
    // Newest first: row 0 is Bob's reply, row 1 Alice's private line with number 2, row 2 the
    // public one. Carol's list has the public line alone.
    ASSERT_EQ(aliceRows.size(), 3u);
    EXPECT_EQ(aliceRows[1], (ChatRow{"2", "12:05", "for bob only", "100", "alice", "101", "bob"}));
    EXPECT_EQ(aliceRows[0].fromnick, "bob");
    EXPECT_EQ(aliceRows[0].tonick, "alice");
    EXPECT_EQ(ChatRowsFor(Bob).size(), 3u);
    const std::vector<ChatRow> carolRows = ChatRowsFor(Carol);
    ASSERT_EQ(carolRows.size(), 1u);
    EXPECT_EQ(carolRows[0].message, "public");
}

TEST_F(MessageCommandTest, PrivateLinesToPlayersOfflineWaitInTheHistory) {
    LogIn(Alice, "alice", "alice-pw");
    // Carol has an account but is not connected. The line is accepted all the same, Alice gets her
    // copy, and Carol finds it in the list after her login.
    Send(Alice, ChatText("see you later", "102"));
    EXPECT_EQ(link.Take(Alice).size(), 1u);
    LogIn(Carol, "carol", "carol-pw");
    const std::vector<ChatRow> rows = ChatRowsFor(Carol);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tonick, "carol");
}

TEST_F(MessageCommandTest, AnEmptyRecipientIsThePublicChatAndAnUnknownOneIsRefused) {
    LogInAll();
    Send(Alice, R"({"cmd":"msg","msg":"to all","tid":""})");
    EXPECT_EQ(link.Take(Carol).size(), 1u);
    link.Forget();
    Send(Alice, ChatText("to nobody", "999"));
    // The refusal goes to the sender alone and nothing is stored, so the history still has just
    // the line to all.
    EXPECT_EQ(link.Take(Alice), std::vector<std::string>{R"({"a":"msg","r":"0","err":"no such player"})"});
    EXPECT_TRUE(link.Take(Bob).empty());
    EXPECT_EQ(chat.Lines().size(), 1u);
}

struct LengthCase {
    const char* Name;
    std::string Text;
    bool Accepted;
};

// Repeats whole pieces, since a Cyrillic letter or an emoji is several bytes and
// `std::string(count, char)` can repeat only one.
std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST_F(MessageCommandTest, LinesAreLimitedTo250CharactersAsTheClientCountsThem) {
    LogIn(Alice, "alice", "alice-pw");
    // Length is counted in UTF-16 code units, not in bytes or visible characters. A Cyrillic
    // letter is two bytes but one unit, so 250 fit; an emoji is two units, so 125 make exactly 250
    // and 126 make 252.
    const std::vector<LengthCase> cases = {
        {"250 latin", std::string(250, 'a'), true},
        {"251 latin", std::string(251, 'a'), false},
        {"250 Cyrillic (500 bytes)", Repeat("ж", 250), true},
        {"251 Cyrillic", Repeat("ж", 251), false},
        {"125 emoji (two code units each)", Repeat("🙂", 125), true},
        {"126 emoji", Repeat("🙂", 126), false},
    };
    for (const LengthCase& item : cases) {
        SCOPED_TRACE(item.Name);
        Send(Alice, ChatText(item.Text));
        const Platform::Json::Node answer = link.TakeOne(Alice);
        if (item.Accepted) {
            EXPECT_EQ(TextOf(answer, "msg"), item.Text);
        } else {
            EXPECT_EQ(TextOf(answer, "r"), "0");
            EXPECT_EQ(TextOf(answer, "err"), "message longer than 250 characters");
        }
    }
    // Three of the six cases are accepted, and the refused ones leave no line behind.
    EXPECT_EQ(chat.Lines().size(), 3u);
}

TEST_F(MessageCommandTest, BlankOrMissingTextIsRefused) {
    LogIn(Alice, "alice", "alice-pw");
    // Spaces only, an empty text, no text and null: each gets an answer with an error, and none
    // reaches the history.
    for (const char* request : {R"({"cmd":"msg","msg":"   "})", R"({"cmd":"msg","msg":""})",
                                R"({"cmd":"msg"})", R"({"cmd":"msg","msg":null})"}) {
        Send(Alice, request);
        const Platform::Json::Node answer = link.TakeOne(Alice);
        EXPECT_EQ(TextOf(answer, "r"), "0") << request;
        EXPECT_FALSE(TextOf(answer, "err").empty()) << request;
    }
    EXPECT_TRUE(chat.Lines().empty());
}

TEST_F(MessageCommandTest, ChatLinesSurviveAServerRestart) {
    LogIn(Alice, "alice", "alice-pw");
    Send(Alice, ChatText("before the restart"));
    // A second history on the same file plays the restarted server. The fixture's own one is still
    // open, so the line must have been written when it was sent, not at shutdown.
    ChatHistory restarted(folder.Path() / ChatHistory::FileName);
    ASSERT_TRUE(restarted.Load());
    ASSERT_EQ(restarted.Lines().size(), 1u);
    EXPECT_EQ(restarted.Lines().front().Message, "before the restart");
    EXPECT_EQ(restarted.Lines().front().FromNick, "alice");
}

// The list gives the newest line first; the history keeps the newest hundred, also across a restart.
TEST_F(MessageCommandTest, TheListHoldsTheNewestHundredLinesNewestFirst) {
    LogIn(Alice, "alice", "alice-pw");
    for (int i = 0; i < 105; ++i) {
        Send(Alice, ChatText("line " + std::to_string(i)));
    }
    const std::vector<ChatRow> rows = ChatRowsFor(Alice);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().message, "line 104");
    EXPECT_EQ(rows.back().message, "line 5");
    ChatHistory restarted(folder.Path() / ChatHistory::FileName);
    ASSERT_TRUE(restarted.Load());
    ASSERT_EQ(restarted.Lines().size(), 100u);
    EXPECT_EQ(restarted.Lines().front().Message, "line 5");
}

// Tags, entity forms and smiles are the client's business: the server keeps and relays them as sent.
TEST_F(MessageCommandTest, TextIsKeptAndRelayedExactlyAsSent) {
    LogInAll();
    // In a raw string \n is a backslash and an n, not a line break. The text thus has quotes and a
    // backslash that must survive JSON escaping both ways, and entities that must not be decoded.
    const std::string text = R"(&lt;b&gt;жирный&lt;/b&gt; <sprite=3> <color=red>"a\nb" #38;)";
    Send(Alice, ChatText(text, "101"));
    EXPECT_EQ(TextOf(link.TakeOne(Bob), "msg"), text);
    const std::vector<ChatRow> rows = ChatRowsFor(Bob);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].message, text);
}

TEST_F(MessageCommandTest, UserMessagesAreRelayedAsReceivedToTheOtherPlayersOnly) {
    LogInAll();
    const std::string body =
        R"({"act":"upd","coords":["1.5","0.0","-2.25"],"target":["3.0","0.0","4.0"],"action":1,"map":0,)"
        R"("extra":{"kept":[1,2.5,null,true]}})";
    // The body is pasted in as an object, not a string. The relayed text is compared letter by
    // letter: `ch` is gone, the sender's uid is added as `fid`, and the body keeps its order,
    // number forms and even the unknown `extra`.
    Send(Alice, R"({"cmd":"msg","ch":"kelvo","msg":)" + body + "}");
    EXPECT_TRUE(link.Take(Alice).empty());
    for (const ConnectionId other : {Bob, Carol}) {
        const std::vector<std::string> sent = link.Take(other);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], R"({"cmd":"msg","fid":"100","msg":)" + body + "}");
        std::optional<std::string> act;
        // The client's own parser must still recognise the relayed text and find its act.
        EXPECT_TRUE(APIResponse::GetMessageResponseType(sent[0], act));
        EXPECT_EQ(act, "upd");
    }
    EXPECT_TRUE(chat.Lines().empty());
}

} // namespace
} // namespace TuvraServer
