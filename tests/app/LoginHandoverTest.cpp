/*
 * Checks that a login made in one scene is repeated in the next. SceneRelogin listens to the login
 * event and remembers the latest login; HandOver puts it in the LoginHandover, which outlives the
 * scenes. The next SceneRelogin takes it out when constructed and raises its own scene's login
 * event on the first Tick.
 */
#include "app/LoginHandover.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TuvraClient::Base::LoginHandover;
using TuvraClient::Base::SceneRelogin;
using Logins = std::vector<std::tuple<std::string, std::string, std::string>>;

// The login panel's event with the login flow listening, as it does from the scene's start.
struct LoginEvent {
    SceneRelogin::LoginAction Action;
    Logins Sent;
    // Declared last so that it unsubscribes first, while Action and Sent still exist. The handler
    // captures this, so a LoginEvent must stay where it was built.
    SceneRelogin::LoginAction::Subscription Flow =
        Action.SubscribeScoped([this](const std::string& login, const std::string& password,
                                      const std::string& code) { Sent.emplace_back(login, password, code); });
};

TEST(LoginHandoverTest, TheNextSceneLogsInWithTheLastLoginOnceItsConnectionIsReady) {
    LoginHandover handover;
    {
        LoginEvent first;
        SceneRelogin scene(first.Action, handover);
        scene.Tick();
        EXPECT_TRUE(first.Sent.empty()) << "nothing was handed over to the first scene";
        first.Action.Raise("hero", "wrong", "");
        first.Action.Raise("hero", "hero123", "42");
        scene.HandOver();
    }
    ASSERT_TRUE(handover.HasCredentials());

    LoginEvent second;
    SceneRelogin scene(second.Action, handover);
    EXPECT_FALSE(handover.HasCredentials()) << "taken by the new scene";
    EXPECT_TRUE(second.Sent.empty()) << "not before the scene's first frame";
    scene.Tick();
    scene.Tick();
    EXPECT_EQ(second.Sent, (Logins{{"hero", "hero123", "42"}})) << "the last login, once";

    // Reloaded again before anyone typed: the handed-over login goes on.
    scene.HandOver();
    EXPECT_TRUE(handover.HasCredentials());
}

TEST(LoginHandoverTest, ASceneThatNeverLoggedInHandsNothingOver) {
    LoginHandover handover;
    LoginEvent event;
    SceneRelogin scene(event.Action, handover);
    scene.Tick();
    // With no login remembered, HandOver must leave the handover empty and not store blank
    // credentials.
    scene.HandOver();
    EXPECT_FALSE(handover.HasCredentials());
}

} // namespace
