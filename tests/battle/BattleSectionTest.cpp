/*
 * Checks the JSON that BattleSection produces for a running battle. The fixture wires a real
 * BattlePanel, controller and field onto one canvas. Server messages fed through Net, together
 * with simulated clicks, bring these objects into a state, and Json() then describes them and
 * writes the text. The tests look for fragments of that text, so a change in member order or
 * spelling inside a fragment fails them, while the order of the fragments among themselves is not
 * checked.
 */
#include "app/driver/BattleSection.h"

#include "BattleTestSupport.h"
#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "battle/UIHexGridCell.h"
#include "core/log/IAppLogger.h"
#include "platform/json/Writer.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>

namespace BattleTests {
namespace {

using TuvraClient::Battle::BattleController;
using TuvraClient::Battle::BattlePanel;
using TuvraClient::Battle::UIBattleVisualizer;
using TuvraClient::Launcher::BattleSection;

class QuietLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// The driver's "battle" member over a real panel, controller and flat field.
class BattleSectionTest : public BattleFixture {
protected:
    // Bag stands in for the magic, abilities and gameplay states as well, since these tests read
    // only the report and not which state is entered.
    BattleSectionTest() {
        Panel.Construct({.Controller = Controller,
                         .MagicPanel = Magic,
                         .ApplicationFsm = Fsm,
                         .BagState = Bag,
                         .MagicState = Bag,
                         .AbilsState = Bag,
                         .GameplayState = Bag,
                         .AsyncProvider = Async,
                         .LocalPlayerUid = [] { return std::string("u1"); }});
        Field.Construct(Logger, Controller);
        Panel.Show(true);
        Field.Show(true);
    }

    // Describes the live objects anew at each call, so messages and presses have to come before
    // it.
    std::string Json() const {
        Platform::Json::Writer out;
        BattleSection(BattleSection::Describe(Panel, Controller, &Field)).Write(out);
        return out.Take();
    }

    QuietLogger Logger;
    Platform::Scene::AsyncProvider& Async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    BattleController Controller{{*Net.Session, Magic, Fsm, Battle}};
    UIBattleVisualizer& Field = UIBattleVisualizer::Create(canvas.gameObject());
    // Created after Field on the same canvas, and members initialise in declaration order, so
    // swapping the two would change which one is made first.
    BattlePanel& Panel = BattlePanel::Create(canvas.gameObject());
};

TEST_F(BattleSectionTest, ReportsTheBattleTheChosenPartsTheFieldAndTheMarker) {
    // The field is 3 x 2, giving the 6 cells expected below. The fighters stand on (0,0) and (2,1)
    // and the obstacle on (1,1), which leaves (1,0) free for the marker. Alfred has no "sd" or
    // "freeze" and is expected as side 0, not frozen.
    Net.Receive(R"({"cmd":"battle_update","bid":"b9","round":2,"type":12,"fldx":3,"fldy":2,)"
                R"("unbs":[{"id":"u1","nk":"Alfred","hp":5,"mhp":10,"x":0,"y":0},)"
                R"({"id":"r1","nk":"Robber","sd":1,"freeze":1,"x":2,"y":1}],"obsts":[{"x":1,"y":1}]})");
    // The selector lies over the field: the cell is pressed first.
    Click(Platform::UI::RectTransform::Of(Field.CellAt({1, 0})->gameObject())->Rect().Center());
    Panel.TurnTargetSelector->Show(true);
    // Toggles are indexed from zero but reported from one: index 0 becomes leftHit [1] and index 2
    // below becomes rightBlock [3].
    Panel.TurnTargetSelector->LeftHandTargets[0]->SetIsOn(true);
    Panel.TurnTargetSelector->RightHandBlock[2]->SetIsOn(true);

    const std::string json = Json();
    for (const char* expected :
         {R"("battleId":"b9","round":2,)", R"("fighters":[{"shown":true,"name":"Alfred","health":"5",)",
          R"({"shown":true,"name":"Robber",)", R"("selectedOpponent":"r1")",
          R"("checked":{"leftHit":[1],"rightHit":[],"leftBlock":[],"rightBlock":[3]},"selector":true,)",
          R"("blockingOverlay":false,"resultPanel":false,"resultMessage":"","surrender":false,)",
          R"("field":{"cells":6,"fighters":[{"id":"u1","side":0,"frozen":false,"x":0,"y":0},)",
          R"({"id":"r1","side":1,"frozen":true,"x":2,"y":1}],"obstacles":[{"x":1,"y":1}],"marker":[1,0]})"}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin " << json;
    }
}

TEST_F(BattleSectionTest, AHiddenFieldIsReportedAsNull) {
    Net.Receive(R"({"cmd":"battle_init","bid":"b9","fldx":3,"fldy":2})");
    // Describe still gets a pointer to the field, so the null comes from its being hidden and not
    // from its absence.
    Field.Show(false);
    EXPECT_NE(Json().find(R"("field":null)"), std::string::npos) << Json();
}

} // namespace
} // namespace BattleTests
