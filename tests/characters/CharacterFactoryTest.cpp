/*
 * Turns configuration and template texts into characters and checks which model comes out, then
 * drives remote players through messages fed to a session. The choice goes by race, then sex, then
 * level, with the first race or level as the fallback. A remote player holds a character made by
 * the same factory and moves it only on messages that carry its own id.
 */
#include "characters/CharacterFactory.h"

#include "CharacterTestSupport.h"
#include "SessionTestSupport.h"
#include "characters/DragonCharVisualModificator.h"
#include "characters/NetworkPlayerController.h"
#include "characters/SpawnerSettings.h"
#include "platform/json/Record.h"

#include <gtest/gtest.h>
#include <string>

namespace CharacterTest {
namespace {

using TuvraClient::Gameplay::CharacterFactory;
using TuvraClient::Gameplay::CharactersConfigError;
using TuvraClient::Gameplay::NetworkPlayerController;
using TuvraClient::Gameplay::SpawnerSettings;

SpawnerSettings Settings(const std::string& json) {
    return Platform::Json::FromJson<SpawnerSettings>(json);
}

// Race 1 has several male models and one female; race 2 has an empty female list, which is the
// failing case.
const char* const TwoRaces = R"({"Characters": [
    {"Race": 1, "MalePrefabs": ["m1a", "m1b", "m1c"], "FemalePrefabs": ["f1a"]},
    {"Race": 2, "MalePrefabs": ["m2a"], "FemalePrefabs": []}]})";

TEST(SpawnerSettingsTest, RaceAndLevelFallBackToTheFirstEntry) {
    const SpawnerSettings settings = Settings(TwoRaces);
    struct Case {
        int Race;
        bool Male;
        int Level;
        const char* Model;
    };
    // Levels count from 1, so level 3 takes the third entry, m1c. Levels 0, 4 and -5 lie outside
    // the list and take the first. Unknown race 7 becomes race 1 while the level still counts,
    // giving m1b.
    const Case cases[] = {
        {1, true, 1, "m1a"},  {1, true, 3, "m1c"}, {1, true, 0, "m1a"}, {1, true, 4, "m1a"},
        {1, true, -5, "m1a"}, {7, true, 2, "m1b"}, {2, true, 3, "m2a"}, {1, false, 2, "f1a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.GetRace(c.Race).GetPrefab(c.Male, c.Level), c.Model)
            << "race " << c.Race << " male " << c.Male << " level " << c.Level;
    }
}

TEST(SpawnerSettingsTest, NoModelsFailWithTheConfigMessage) {
    const SpawnerSettings settings = Settings(TwoRaces);
    // The race fallback covers an unknown race only: race 2 is found, so its empty female list
    // throws rather than borrowing f1a.
    EXPECT_THROW((void)settings.GetRace(2).GetPrefab(false, 1), CharactersConfigError);
    for (const char* json : {R"({})", R"({"Characters": []})"}) {
        try {
            (void)Settings(json).GetRace(1);
            ADD_FAILURE() << json;
        } catch (const CharactersConfigError& error) {
            EXPECT_STREQ(error.what(), "Characters config is empty");
        }
    }
}

class FactoryTest : public ::testing::Test {
protected:
    // Factory uses the templates held by Scene, so Scene is declared first. The component type is
    // registered before a template naming it is instantiated.
    FactoryTest() : Factory(Scene.Templates, Settings(TwoRaces)) {
        TuvraClient::Gameplay::CharController::RegisterTemplateType(Scene.Registry, Scene.TemplatesPointer);
        for (const char* name : {"m1a", "m1b", "m1c", "f1a", "m2a"}) {
            // The object name equals the template key, which lets a test tell the model from the
            // name; runSpeed shows that fields reach the component.
            Scene.Texts[name] = std::string(R"({"name": ")") + name +
                                R"(", "components": [{"type": "CharController", "runSpeed": 5}]})";
        }
    }

    CharacterWorld Scene;
    CharacterFactory Factory;
};

TEST_F(FactoryTest, MakesTheModelOfTheRaceSexAndLevel) {
    TuvraClient::Gameplay::CharController& character = Factory.Create(7, 3, true);
    EXPECT_EQ(character.gameObject().Name(), "m1c");
    EXPECT_FLOAT_EQ(character.RunSpeed, 5.0f);
    EXPECT_THROW(Factory.Create(2, 1, false), CharactersConfigError);
}

// A relayed move replays only on the controller of its sender, placing it where the sender was and
// walking it to the sender's target.
TEST_F(FactoryTest, RemotePlayersReplayOnlyTheirOwnMoves) {
    SessionHarness net;
    NetworkPlayerController::Factory players(*net.Session, Factory);
    auto alice = players.Create("11", 1, 1, true);
    auto bob = players.Create("12", 1, 1, false);
    ASSERT_TRUE(alice && bob);
    auto& aliceController = dynamic_cast<NetworkPlayerController&>(*alice);
    auto& bobController = dynamic_cast<NetworkPlayerController&>(*bob);
    alice->SetWaiting(true);
    bob->SetWaiting(true);
    // Puts Bob far from both points in Alice's message, so a move applied to the wrong player
    // would show.
    bob->Move({50.0f, 0.0f, 50.0f});

    net.Receive(R"({"cmd":"msg","fid":"11","msg":{"act":"upd","coords":["1.5","0","2"],)"
                R"("target":["9","0","2"],"action":3}})");
    EXPECT_FALSE(alice->IsWaiting());
    EXPECT_EQ(aliceController.Character()->transform().Position(), Vector3(1.5f, 0.0f, 2.0f));
    EXPECT_EQ(aliceController.Character()->Target(), Vector3(9.0f, 0.0f, 2.0f));
    EXPECT_EQ(aliceController.Character()->CurrentAction(), TargetAction::ChopTree);
    EXPECT_TRUE(bob->IsWaiting());
    EXPECT_EQ(bobController.Character()->transform().Position(), Vector3(50.0f, 0.0f, 50.0f));

    net.Receive(R"({"cmd":"msg","fid":"12","msg":{"act":"mmode","mode":1}})");
    net.Receive(
        R"({"cmd":"msg","fid":"12","msg":{"act":"upd","coords":["1"],"target":["3","0","0"],"action":1}})");
    EXPECT_EQ(bobController.Character()->transform().Position(), Vector3(0.0f)) << "short coords: the origin";
    // A coordinate that is not a number and a text that is not JSON must both be survived without
    // an exception leaving Receive.
    net.Receive(
        R"({"cmd":"msg","fid":"12","msg":{"act":"upd","coords":["x","0","0"],"target":["3","0","0"]}})");
    net.Receive("not json");
    EXPECT_EQ(bobController.Character()->Target(), Vector3(3.0f, 0.0f, 0.0f)) << "a bad point is dropped";
}

TEST_F(FactoryTest, ShowingAndDisposingARemotePlayer) {
    SessionHarness net;
    NetworkPlayerController::Factory players(*net.Session, Factory);
    auto player = players.Create("11", 1, 1, true);
    auto& controller = dynamic_cast<NetworkPlayerController&>(*player);
    player->SetData("Борис", "11");
    EXPECT_EQ(player->PlayerName(), "Борис");
    EXPECT_EQ(controller.Character()->Uid(), "11");
    player->SetActive(false);
    EXPECT_FALSE(player->Active());
    player->SetMoveMode(true);
    EXPECT_TRUE(controller.Character()->Run());

    // The object is gone after the next frame, so the test holds a handle, which turns null,
    // instead of a reference. The message received afterwards must not reach the destroyed
    // character.
    Platform::Scene::ObjectHandle object = controller.Character()->gameObject().Handle();
    player->Dispose();
    Scene.Frame();
    EXPECT_EQ(object, nullptr);
    net.Receive(
        R"({"cmd":"msg","fid":"11","msg":{"act":"upd","coords":["1","0","2"],"target":["9","0","2"]}})");
    // Here a missing model gives a null player, while CharacterFactory::Create throws for the same
    // race and sex, so callers must test the result.
    EXPECT_EQ(players.Create("13", 2, 1, false), nullptr) << "no female model of race 2";
}

TEST_F(FactoryTest, ADragonFliesOnlyWhileRunningToATargetAndKeepsItsJawClosed) {
    TuvraClient::Gameplay::DragonCharVisualModificator::RegisterTemplateType(Scene.Registry);
    Scene.Texts["dragon"] = R"({"name": "dragon", "components": [{"type": "CharController"},
        {"type": "DragonCharVisualModificator", "rootBone": "Root", "jawBone": "Root/Jaw", "jawClosed": -12}],
        "children": [{"name": "Root", "position": [0, 0.5, 0], "children": [{"name": "Jaw"}]}]})";
    auto& character = Scene.Templates.Instantiate("dragon");
    auto& controller = *character.GetComponent<TuvraClient::Gameplay::CharController>();
    Platform::Scene::Transform& root = *character.transform().Find("Root");
    Scene.Frame();
    // Euler angles are read back in the range 0 to 360, so the closed angle of -12 shows as 348.
    EXPECT_NEAR(character.transform().Find("Root/Jaw")->LocalEulerAngles().z, 348.0f, 1e-3f);
    controller.SetTarget({20.0f, 0.0f, 0.0f}, TargetAction::Move, false);
    Scene.Frame();
    EXPECT_FLOAT_EQ(root.LocalPosition().y, 0.5f) << "walking stays on the ground";
    controller.SetRun(true);
    Scene.Frame();
    // Flying lifts the root 2 units above its template height: 0.5 + 2 = 2.5, reached within one
    // frame.
    EXPECT_FLOAT_EQ(root.LocalPosition().y, 2.5f);
}

} // namespace
} // namespace CharacterTest
