/*
 * Checks which routes a message reaches, in what order, and what happens when routes change or
 * fail along the way. A route pairs a selector with a callback, and Deliver runs the matching
 * callbacks before it returns, so tests can compare the list of names straight afterwards.
 * Selectors look at the answered command, the command, or the act of a relayed record, and may
 * also demand success. Registrations control how long a route stays subscribed.
 */
#include "network/MessageRouter.h"

#include "network/IncomingMessage.h"
#include "platform/common/Event.h"
#include "platform/common/Log.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace TuvraClient::Network {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A router whose routes write their names into one list, in the order they ran.
class MessageRouterTest : public testing::Test {
protected:
    // The name is captured by value because the callback runs long after this call has returned.
    // The registration is kept in the fixture so that no route is dropped while the test runs.
    void Route(const std::string& name, MessageSelector selector) {
        _registrations.push_back(Router.Subscribe(
            std::move(selector), [this, name](const auto&, const auto&) { Ran.push_back(name); }));
    }
    void Deliver(const std::string& text) { Router.Deliver(IncomingMessage(text)); }

    MessageRouter Router;
    std::vector<std::string> Ran;

private:
    // Declared after Router and therefore destroyed before it.
    std::vector<MessageRouter::Registration> _registrations;
};

// The order follows registration and is not grouped by kind of selector. The message has cmd msg
// and act coll, so four routes match; ping finds no answer key and crstate finds another act.
TEST_F(MessageRouterTest, RoutesOfEveryKindRunInRegistrationOrder) {
    Route("coll", MessageSelector::UserMessage("coll"));
    Route("every", MessageSelector::Every());
    Route("msg", MessageSelector::Command("msg"));
    Route("ping", MessageSelector::Answer("ping"));
    Route("every again", MessageSelector::Every());
    Route("crstate", MessageSelector::UserMessage("crstate"));

    Deliver(R"({"cmd":"msg","fid":"7","msg":{"act":"coll","itemid":3}})");
    EXPECT_THAT(Ran, ElementsAre("coll", "every", "msg", "every again"));
}

// A message that answers a command and carries a kind of its own reaches both routes; routes asking
// for success skip a failed one.
TEST_F(MessageRouterTest, OneMessageReachesEveryRouteItMatches) {
    Route("room", MessageSelector::Answer("room"));
    Route("room when answered", MessageSelector::Answer("room").WhenSuccess());
    Route("list", MessageSelector::Command("list"));
    Route("auth", MessageSelector::Answer("auth"));

    Deliver(R"({"a":"room","r":"1","cmd":"list"})");
    EXPECT_THAT(Ran, ElementsAre("room", "room when answered", "list"));

    // Names pile up across deliveries, so the list is emptied before the second message is judged.
    Ran.clear();
    Deliver(R"({"a":"room","r":"0","err":"no"})");
    EXPECT_THAT(Ran, ElementsAre("room"));
}

// The single msg entry comes from the first delivery; the other two match neither route, although
// both contain the word coll.
TEST_F(MessageRouterTest, UserMessageRoutesNeedARelayedRecordWithThatAct) {
    Route("coll", MessageSelector::UserMessage("coll"));
    Route("msg", MessageSelector::Command("msg"));

    Deliver(R"({"cmd":"msg","msg":"hello"})");          // plain chat text
    Deliver(R"({"cmd":"spawn","msg":{"act":"coll"}})"); // not a relayed message
    Deliver(R"({"a":"coll"})");                         // an answer of that name
    EXPECT_THAT(Ran, ElementsAre("msg"));
}

TEST_F(MessageRouterTest, AMessageThatIsNotJsonReachesNoRoute) {
    // The console setting is shared by the whole process, so it is switched off just around the
    // delivery and restored for later tests.
    Platform::Log::SetConsoleEnabled(false);
    Route("every", MessageSelector::Every());
    Deliver("not json");
    Platform::Log::SetConsoleEnabled(true);
    EXPECT_THAT(Ran, IsEmpty());
}

// A route removed during a delivery is not called again, not even later in that delivery; one added
// during a delivery first sees the next message.
TEST_F(MessageRouterTest, RoutesMayBeRemovedAndAddedWhileAMessageIsDelivered) {
    // Both are declared ahead of the first route because its callback captures them by reference
    // and uses them during delivery.
    MessageRouter::Registration second;
    MessageRouter::Registration added;
    MessageRouter::Registration first =
        Router.Subscribe(MessageSelector::Every(), [&](const auto&, const auto&) {
            Ran.push_back("first");
            second.Reset();
            // The callback removes itself and then goes on using its captures, so the router has
            // to keep a running callback alive until it returns.
            first.Reset();
            added = Router.Subscribe(MessageSelector::Command("list"),
                                     [&](const auto&, const auto&) { Ran.push_back("added"); });
        });
    second = Router.Subscribe(MessageSelector::Command("list"),
                              [&](const auto&, const auto&) { Ran.push_back("second"); });

    // The first route removes second before its turn and adds a new one, so just "first" is
    // listed. On the next delivery the first route is gone and the added one runs.
    Deliver(R"({"cmd":"list"})");
    EXPECT_THAT(Ran, ElementsAre("first"));
    Deliver(R"({"cmd":"list"})");
    EXPECT_THAT(Ran, ElementsAre("first", "added"));
}

TEST_F(MessageRouterTest, AThrowingRouteIsLoggedWithTheMessageKindAndTheOthersStillRun) {
    const auto logPath =
        std::filesystem::temp_directory_path() /
        ("router-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
    // The seed in the name can repeat between runs, so an old file is removed to keep its lines
    // out of the check.
    std::filesystem::remove(logPath);
    Platform::Log::SetConsoleEnabled(false);
    ASSERT_TRUE(Platform::Log::OpenFile(logPath.string()));

    auto failing = Router.Subscribe(MessageSelector::UserMessage("chmap"), [](const auto&, const auto&) {
        throw std::runtime_error("no such map");
    });
    Route("after", MessageSelector::Every());
    // Delivered twice to show that a route which threw does not stop the later route on either
    // occasion.
    Deliver(R"({"cmd":"msg","msg":{"act":"chmap","map":9}})");
    Deliver(R"({"cmd":"msg","msg":{"act":"chmap","map":9}})");

    // Closed before reading, so that buffered lines are in the file.
    Platform::Log::CloseFile();
    Platform::Log::SetConsoleEnabled(true);
    std::stringstream log;
    log << std::ifstream(logPath).rdbuf();
    std::filesystem::remove(logPath);
    EXPECT_THAT(Ran, ElementsAre("after", "after"));
    // The logged line names the command, the act and the exception's text, which is enough to find
    // the failing route.
    EXPECT_THAT(log.str(), HasSubstr("cmd=msg act=chmap failed: no such map"));
}

TEST_F(MessageRouterTest, AttachedToAnEventItRoutesWhatTheEventRaises) {
    Platform::Event<const IncomingMessage&> received;
    Router.Attach(received);
    Route("ping", MessageSelector::Answer("ping"));
    received.Raise(IncomingMessage(R"({"a":"ping","r":"1"})"));
    EXPECT_THAT(Ran, ElementsAre("ping"));
    // Attach adds one handler to the event however many routes follow, and a route subscribed
    // after attaching is still served.
    EXPECT_EQ(received.HandlerCount(), 1u);
}

TEST(MessageRouter, ARegistrationMayOutliveItsRouter) {
    MessageRouter::Registration registration;
    {
        // The inner scope destroys the router first, so the later Reset must cope with a router
        // that no longer exists. Reaching the end without a crash is the whole check.
        MessageRouter router;
        registration = router.Subscribe(MessageSelector::Every(), [](const auto&, const auto&) {});
    }
    registration.Reset();
    SUCCEED();
}

} // namespace
} // namespace TuvraClient::Network
