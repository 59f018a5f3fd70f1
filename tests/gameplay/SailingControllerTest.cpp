/*
 * Spawns two ships from the packaged template, taps them through their activators and compares the
 * messages sent with the exact text expected. The controller sends through a real session
 * controller, whose socket is scripted and keeps the bytes in Sent; the fixture turns these back
 * into text with the session's own Xor. The tests cover where ships lie, the change between
 * boarding and leaving, the flag each ship has of its own, and showing and hiding.
 */
#include "characters/sailing/SailingController.h"

#include "app/GameScene.h"
#include "app/WorldTemplates.h"
#include "characters/sailing/Ship.h"
#include "core/log/IAppLogger.h"
#include "map/buildings/ObjectActivator.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/ResourceLocator.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Gameplay::Sailing {
namespace {

using Platform::Scene::Vector3;

struct QuietLogger final : Services::IAppLogger {
    void Log(std::string_view) override {}
};

// The packaged ship template and a session over a scripted, open connection.
class SailingControllerTest : public ::testing::Test {
protected:
    SailingControllerTest() {
        auto socket = std::make_unique<Network::ScriptedWebSocket>();
        // The raw pointer is taken before the socket is moved into the session, which owns it from
        // then on; it is valid just as long as the session lives.
        _socket = socket.get();
        session = std::make_unique<Network::SessionController>(std::move(socket), "k", logger);
        session->Connect();
        _socket->Open();
        sailing.emplace(SailingController::Settings::Packaged(), templates.Library(), *session);
        // Ids start at 1 but places in Ships() at 0, so Tap(1) reaches the ship with id 2.
        sailing->SpawnShip(1, {-490.0f, 0.0f, -395.0f}, 90.0f);
        sailing->SpawnShip(2, {-493.0f, 0.0f, -447.0f}, 90.0f);
    }

    // A tap on the ship (the tap handling fires its object's activator).
    void Tap(int index) {
        sailing->Ships()
            .at(index)
            ->gameObject()
            .GetComponent<Environment::Map::Object::ObjectActivator>()
            ->Activate();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const auto& bytes : _socket->Sent) {
            // Applying Xor to the sent bytes undoes the coding done on sending, so the tests can
            // compare plain JSON.
            const auto plain = session->Xor(bytes);
            texts.emplace_back(plain.begin(), plain.end());
        }
        return texts;
    }

    // Members are destroyed from the last to the first, so the controller goes before the session
    // and the templates it was built with, and the session before its logger. Keep this order.
    QuietLogger logger;
    Base::GameScene game;
    Base::WorldTemplates templates{game.World(), game.Components(),
                                   Platform::Storage::ResourceLocator(TUVRA_SOURCE_DIR "/assets")};
    std::unique_ptr<Network::SessionController> session;
    std::optional<SailingController> sailing;

private:
    Network::ScriptedWebSocket* _socket = nullptr;
};

TEST_F(SailingControllerTest, ShipsLieWhereTheyWereSpawnedHeadingAlongTheirAngle) {
    ASSERT_EQ(sailing->Ships().size(), 2u);
    const Ship& second = *sailing->Ships()[1];
    EXPECT_EQ(second.Id(), 2);
    EXPECT_EQ(second.transform().Position(), Vector3(-493.0f, 0.0f, -447.0f));
    // An angle of 90 degrees turns the bow from +z to +x.
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(second.transform().Forward(), {1.0f, 0.0f, 0.0f}));
}

TEST_F(SailingControllerTest, TapsOnAShipAlternateBoardingAndLeavingWithTheExactFields) {
    Tap(1);
    Tap(1);
    Tap(1);
    // The whole text is compared, so the order of the fields and the form of the numbers, such as
    // -493.0 with its decimal, count too. A position is sent on leaving but not on boarding.
    const std::vector<std::string> expected = {
        R"({"cmd":"ship_in","shid":2,"ch":"kelvo"})",
        R"({"cmd":"ship_out","shid":2,"pos":[-493.0,0.0,-447.0],"ch":"kelvo"})",
        R"({"cmd":"ship_in","shid":2,"ch":"kelvo"})",
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(SailingControllerTest, EachShipKeepsItsOwnOnBoardFlag) {
    // With one flag shared by both ships, the second tap would send ship_out instead of boarding
    // ship 2.
    Tap(0);
    Tap(1);
    Tap(0);
    const std::vector<std::string> expected = {
        R"({"cmd":"ship_in","shid":1,"ch":"kelvo"})",
        R"({"cmd":"ship_in","shid":2,"ch":"kelvo"})",
        R"({"cmd":"ship_out","shid":1,"pos":[-490.0,0.0,-395.0],"ch":"kelvo"})",
    };
    EXPECT_EQ(Sent(), expected);
    EXPECT_TRUE(sailing->Ships()[1]->Entered());
}

TEST_F(SailingControllerTest, ShipsAreShownOrHiddenTogether) {
    sailing->ShowShips(false);
    for (const Ship* ship : sailing->Ships()) {
        EXPECT_FALSE(ship->gameObject().ActiveSelf());
    }
    sailing->ShowShips(true);
    for (const Ship* ship : sailing->Ships()) {
        EXPECT_TRUE(ship->gameObject().ActiveSelf());
    }
}

} // namespace
} // namespace TuvraClient::Gameplay::Sailing
