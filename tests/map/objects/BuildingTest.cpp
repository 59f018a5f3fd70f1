/*
 * Covers the castle, the port and the academy as the installer makes them from templates, together
 * with the tap that asks the server to enter the academy. The fixture supplies small templates and
 * a session running over a scripted socket, which records what is sent instead of using a network.
 * The installer creates a building on first request and returns the same one afterwards. A tap
 * travels from the activator in the academy's tree to the academy, and from there through the
 * session to the socket, where Sent decodes it.
 */
#include "MapObjectTestSupport.h"
#include "core/log/AppLogger.h"
#include "map/buildings/AcademyObject.h"
#include "map/buildings/Castle.h"
#include "map/buildings/MapObjectsInstaller.h"
#include "map/buildings/ObjectActivator.h"
#include "map/buildings/PortObj.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Environment::Map::Object {
namespace {

class BuildingTest : public MapObjectTests::MapObjectScene {
protected:
    BuildingTest() {
        Templates["castle"] = R"({"name": "castle", "components": [{"type": "Castle"}],
            "children": [{"name": "gate", "components": [{"type": "CastleGate"}]}]})";
        Templates["port"] = R"({"name": "port", "components": [{"type": "PortObj"}]})";
        Templates["academy"] = R"({"name": "academy", "components": [{"type": "AcademyObject"}],
            "children": [{"name": "door", "components": [{"type": "ObjectActivator"}]}]})";
        Templates["shed"] = R"({"name": "shed"})";
        auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
        // The raw pointer has to be taken before the move, since ownership of the socket passes to
        // the session on the next line.
        Socket = socket.get();
        Session = std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), "key", Logger);
        Socket->Open();
    }

    // The texts sent so far, unscrambled.
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const auto& bytes : Socket->Sent) {
            // The session's Xor is its own inverse: applied to the sent bytes with the same key,
            // it gives back the plain text.
            const auto plain = Session->Xor(bytes);
            texts.emplace_back(plain.begin(), plain.end());
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the session goes before the logger it was given.
    TuvraClient::Services::AppLogger Logger;
    TuvraClient::Network::ScriptedWebSocket* Socket = nullptr;
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
};

TEST_F(BuildingTest, EachBuildingIsMadeOnceFromItsTemplate) {
    MapObjectsInstaller installer(Library, *Session, {"castle", "port", "academy"});
    Object::Castle& castle = installer.Castle();
    EXPECT_EQ(&installer.Castle(), &castle);
    EXPECT_EQ(&installer.Port(), &installer.Port());
    EXPECT_EQ(&installer.Academy(), &installer.Academy());
    EXPECT_EQ(castle.gameObject().Name(), "castle");
    EXPECT_EQ(installer.Port().gameObject().Name(), "port");
    // Three roots after repeated calls for each building show that the later calls did not create
    // further objects.
    EXPECT_EQ(World.RootObjects().size(), 3u);
}

TEST_F(BuildingTest, ATemplateWithoutTheBuildingFailsAndIsTriedAgainNextTime) {
    MapObjectsInstaller installer(Library, *Session, {"shed", "port", "academy"});
    // The shed template loads but carries no Castle component, so the request has to throw instead
    // of returning a building.
    EXPECT_THROW(installer.Castle(), std::runtime_error);
    Templates["shed"] = Templates["castle"];
    // The library has already read the shed template; clearing its cache makes it pick up the
    // replaced text. The failed attempt must not be remembered by the installer either.
    Library.ClearCache();
    EXPECT_EQ(installer.Castle().gameObject().Name(), "castle");
}

TEST_F(BuildingTest, ShowingAndHidingTakesTheWholeBuildingInAndOut) {
    MapObjectsInstaller installer(Library, *Session, {"castle", "port", "academy"});
    Object::Castle& castle = installer.Castle();
    Platform::Scene::GameObject& gate = castle.transform().Find("gate")->gameObject();
    // Hiding acts on the root object, and the gate disappears because activity in the hierarchy
    // also depends on its parents.
    castle.Show(false);
    EXPECT_FALSE(castle.gameObject().ActiveSelf());
    EXPECT_FALSE(gate.ActiveInHierarchy());
    castle.Show(true);
    EXPECT_TRUE(gate.ActiveInHierarchy());
}

TEST_F(BuildingTest, ATapOnTheAcademyAsksToEnterIt) {
    MapObjectsInstaller installer(Library, *Session, {"castle", "port", "academy"});
    AcademyObject& academy = installer.Academy();
    // Making the academy must not send anything by itself; the request goes out only after the tap
    // on the door.
    EXPECT_TRUE(Sent().empty());
    academy.transform().Find("door")->gameObject().GetComponent<ObjectActivator>()->Activate();
    EXPECT_EQ(Sent(), (std::vector<std::string>{R"({"cmd":"at_in","ch":"kelvo"})"}));
}

TEST_F(BuildingTest, AnActivatorRaisesOnlyWhenSomeoneListens) {
    auto& activator = World.CreateObject("ship").AddComponent<ObjectActivator>();
    // Raising the event without a subscriber must be harmless, and it is not saved for later: the
    // count is 2 afterwards, not 3.
    activator.Activate();
    // Declared before the subscription, whose callback refers to it, so that it is destroyed after
    // the subscription.
    int raised = 0;
    auto subscription = activator.OnActivate.SubscribeScoped([&raised] { ++raised; });
    activator.Activate();
    activator.Activate();
    EXPECT_EQ(raised, 2);
}

// An academy made without an activator in its tree still comes up; taps simply cannot reach it.
TEST_F(BuildingTest, AnAcademyWithoutActivatorStillComesUp) {
    // Replaced before the installer first asks for the academy, so the building is made from this
    // text.
    Templates["academy"] = R"({"components": [{"type": "AcademyObject"}]})";
    MapObjectsInstaller installer(Library, *Session, {"castle", "port", "academy"});
    // Called directly on the academy, which sends its request without needing a door in its tree.
    installer.Academy().Activate();
    EXPECT_EQ(Sent().size(), 1u);
}

} // namespace
} // namespace Environment::Map::Object
