/*
 * Pins down how a server text becomes an envelope, a typed record or a message kind. The static
 * readers are called on short literal texts, mostly in tables where a row pairs a text with its
 * expected result. Together the tables fix which JSON values convert to text, when an answer
 * counts as successful, and when a message falls back from a relayed record to plain chat.
 * Unusable input must surface as a JsonError.
 */
#include "network/APIResponse.h"

#include "network/responses/AuthResponse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace TuvraClient::Network {
namespace {

using Platform::Json::JsonError;
using ::testing::HasSubstr;

// Numbers are read as text, so r 0 becomes "0" and the second errors row becomes "2". The unlisted
// key extra is ignored rather than rejected.
TEST(APIResponse, ReadsTheTenEnvelopeKeys) {
    const APIResponse envelope = APIResponse::GetResponseObject(
        R"({"a":"get","r":0,"cmd":"c","fid":"17","tid":"18","ch":"kelvo","uid":"19","err":"Ошибка",)"
        R"("txt":"t","errors":["first",2],"extra":{"x":1}})");
    EXPECT_EQ(envelope.a, "get");
    EXPECT_EQ(envelope.r, "0");
    EXPECT_EQ(envelope.cmd, "c");
    EXPECT_EQ(envelope.fid, "17");
    EXPECT_EQ(envelope.tid, "18");
    EXPECT_EQ(envelope.ch, "kelvo");
    EXPECT_EQ(envelope.uid, "19");
    EXPECT_EQ(envelope.err, "Ошибка");
    EXPECT_EQ(envelope.txt, "t");
    EXPECT_EQ(envelope.errors, (std::vector<std::string>{"first", "2"}));
}

// The message must name the place of the failure. Rows count from zero, so the null in second
// position is reported as row 1. A null row fails here, although a null r is accepted and simply
// means no success.
TEST(APIResponse, FailsOnTextsThatAreNotJsonAndOnUnconvertibleEnvelopeKeys) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"<html>", "not valid JSON"},
        {R"({"a":"auth")", "not valid JSON"},
        {R"({"a":{"x":1}})", "key 'a': expected text, got object"},
        {R"({"errors":"one line"})", "key 'errors': expected array, got text"},
        {R"({"errors":["ok",null]})", "key 'errors': row 1: expected text, got null"},
        {R"(["a","auth"])", "expected object, got array"},
    };
    for (const auto& c : cases) {
        try {
            APIResponse::GetResponseObject(c.json);
            // Reached when the call did not throw; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no failure for " << c.json;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.json;
        }
    }
}

// The result is compared as text after conversion: the number 1 becomes "1" and succeeds, while
// "01" and " 1" fail because nothing is trimmed or read as a number. The last row shows that key
// case is ignored.
TEST(APIResponse, SucceedsExactlyWhenTheResultIsOne) {
    const struct {
        const char* json;
        bool success;
    } cases[] = {
        {R"({"r":"1"})", true},   {R"({"r":1})", true},     {R"({"a":"auth"})", false},
        {R"({"r":null})", false}, {R"({"r":"0"})", false},  {R"({"r":0})", false},
        {R"({"r":2})", false},    {R"({"r":"01"})", false}, {R"({"r":" 1"})", false},
        {R"({"r":"ok"})", false}, {R"({"R":"1"})", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(APIResponse::GetResponseObject(c.json).Success(), c.success) << c.json;
    }
}

// An object in msg makes the message relayed, and the body is then its act, or empty without one.
// Otherwise the body is msg as text, so 42 gives "42".
TEST(APIResponse, TellsRelayedUserMessagesFromPlainChat) {
    const struct {
        const char* json;
        bool relayed;
        std::optional<std::string> body;
    } cases[] = {
        {R"({"cmd":"msg","fid":"17","msg":{"act":"coll","itemid":5}})", true, "coll"},
        {R"({"cmd":"msg","msg":{"itemid":5}})", true, std::nullopt},
        {R"({"cmd":"msg","msg":"Привет"})", false, "Привет"},
        {R"({"cmd":"msg"})", false, std::nullopt},
        {R"({"cmd":"msg","msg":null})", false, std::nullopt},
        {R"({"cmd":"msg","msg":42})", false, "42"},
        // The first reading fails on the envelope, the plain reading needs only `msg`.
        {R"({"cmd":"msg","errors":5,"msg":"still chat"})", false, "still chat"},
    };
    for (const auto& c : cases) {
        // Starts filled so that the cases without a body prove the call clears old contents.
        std::optional<std::string> body = "stale";
        EXPECT_EQ(APIResponse::GetMessageResponseType(c.json, body), c.relayed) << c.json;
        EXPECT_EQ(body, c.body) << c.json;
    }
}

// Each text defeats both readings. In the last one errors breaks the envelope, and the plain
// reading then finds an object where it needs text.
TEST(APIResponse, MessageTypeFailsWhenNeitherReadingWorks) {
    for (const char* json :
         {"not json", R"({"msg":[1,2]})", R"({"msg":{"act":{}}})", R"({"errors":5,"msg":{"act":"coll"}})"}) {
        std::optional<std::string> body;
        EXPECT_THROW(APIResponse::GetMessageResponseType(json, body), JsonError) << json;
    }
}

TEST(APIResponse, ReadsARecordWithEnvelopeByType) {
    // Fields convert in both directions: rc "3" becomes the number 3, and work 13 becomes the text
    // "13". One call fills the envelope and the record's own fields.
    const auto auth = APIResponse::GetResponseOfType<Responses::AuthResponse>(
        R"({"a":"auth","r":"1","uid":"1001","ip":"1.2.3.4","v":"0.72","bid":"b7",)"
        R"("pos":["2","1250.5","0","-40"],"walk":["30","12.5"],)"
        R"("info":{"pic":"p.png","rc":"3","sex":"m","inj":[0,1],"lvl":12,"mp":"5.5","hp":100,"acclvl":2},)"
        R"("craft":{"work":13,"tm":"20","tmr":7.5}})");
    EXPECT_TRUE(auth.Success());
    EXPECT_EQ(auth.uid, "1001");
    EXPECT_EQ(auth.bid, "b7");
    EXPECT_EQ(auth.pos, (std::vector<std::string>{"2", "1250.5", "0", "-40"}));
    EXPECT_EQ(auth.walk, (std::vector<std::string>{"30", "12.5"}));
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(auth.info.has_value());
    EXPECT_EQ(auth.info->rc, 3);
    EXPECT_EQ(auth.info->sex, "m");
    EXPECT_EQ(auth.info->inj, (std::vector<int>{0, 1}));
    // Exact comparison works because 5.5 has an exact float value, as do the other numbers
    // compared here.
    EXPECT_EQ(auth.info->mp, 5.5f);
    EXPECT_EQ(auth.info->hp, 100.0f);
    EXPECT_EQ(auth.info->acclvl, 2);
    ASSERT_TRUE(auth.craft.has_value());
    EXPECT_EQ(auth.craft->work, "13");
    EXPECT_EQ(auth.craft->tm, 20.0f);
    EXPECT_EQ(auth.craft->tmr, 7.5f);

    const auto noBattle = APIResponse::GetResponseOfType<Responses::AuthResponse>(R"({"a":"auth","r":"1"})");
    EXPECT_FALSE(noBattle.bid.has_value());
    EXPECT_FALSE(noBattle.craft.has_value());
}

} // namespace
} // namespace TuvraClient::Network
