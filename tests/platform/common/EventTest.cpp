/*
 * Pins down how Event treats its handlers: the order of calls, changes to the list while a raise
 * is running, and the lifetime of scoped subscriptions.
 */
#include "platform/common/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::Event;

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Event, HandlerAddedDuringRaiseSeesOnlyTheNextRaise) {
    Event<int> event;
    std::vector<int> late;
    bool added = false;
    event.Subscribe([&](int) {
        // The flag limits this to one added handler; otherwise the second raise would subscribe
        // another.
        if (!added) {
            added = true;
            event.Subscribe([&](int v) { late.push_back(v); });
        }
    });
    event.Raise(1);
    EXPECT_TRUE(late.empty());
    event.Raise(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAgain) {
    Event<> event;
    int secondCalls = 0;
    // Declared first because the first handler captures it by reference; it holds the real token
    // before anything is raised. The second raise unsubscribes the same token again, which must be
    // harmless.
    Event<>::Token second = 0;
    event.Subscribe([&] { event.Unsubscribe(second); });
    second = event.Subscribe([&] { ++secondCalls; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, ScopedSubscriptionEndsWithItsGuardAndMayOutliveTheEvent) {
    int calls = 0;
    Event<>::Subscription outliving;
    {
        Event<> event;
        {
            auto guard = event.SubscribeScoped([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(calls, 1);
        outliving = event.SubscribeScoped([&] { ++calls; });
    }
    // The event is already destroyed here, so ending the subscription must not depend on it.
    outliving.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(Event, NoHandlersMeansNothingHappens) {
    Event<const std::string&> event;
    EXPECT_FALSE(event.HasHandlers());
    event.Raise("x");
}
