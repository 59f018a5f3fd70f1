/*
 * Drives the battle panel as a player and a server would: messages arrive through the session,
 * frames run, pointer presses land on controls, and the tests read labels, colours, active flags
 * and sent requests. The controller passes states and selections on to the panel, and the panel's
 * turn and surrender buttons lead back through it to the server. The fixture builds and shows the
 * panel before each test. Its picture providers answer inside the call, so pictures can be checked
 * straight after a message. Scrolling and the round line need frames to run first.
 */
#include "battle/BattlePanel.h"

#include "BattleTestSupport.h"
#include "network/requests/BattleRequests.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BattleTests {
namespace {

using TuvraClient::Battle::BattleController;
using TuvraClient::Battle::BattlePanel;
using TuvraClient::Network::Requests::TurnRequest;
using TuvraClient::Services::ByteArray;

// Downloads answer at once: a known address gives its bytes, any other a failure (no bytes).
class InstantResources final : public TuvraClient::Services::IResourceProvider {
public:
    // The address is recorded before the answer, failures included, so Asked gives the full
    // request order. The callback runs before this method returns.
    void GetResource(const std::string& url, std::function<void(const ByteArray&)> callback) override {
        Asked.push_back(url);
        callback(Known.contains(url) ? ByteArray{1, 2, 3} : ByteArray{});
    }
    std::vector<std::string> Asked;
    // Only the presence of the key counts; an address stored with false would still be answered
    // with bytes.
    std::map<std::string, bool> Known;
};

// Any bytes make a 1 x 1 texture; none make nothing.
class InstantGifs final : public TuvraClient::Services::IGifProvider {
public:
    // Four bytes are one pixel of four channels, the least a 1 x 1 texture needs. Empty bytes,
    // which a failed download delivers, give a null texture.
    void BuildGif(const ByteArray& bytes,
                  std::function<void(std::shared_ptr<Platform::Render::Texture>)> callback) override {
        callback(bytes.empty()
                     ? nullptr
                     : std::make_shared<Platform::Render::Texture>(1, 1, std::vector<std::uint8_t>(4)));
    }
};

// Equals the id of the first fighter in State, which is how the panel finds the fighter for slot
// 0.
constexpr const char* LocalUid = "u1";

class BattlePanelTest : public BattleFixture {
protected:
    BattlePanelTest() {
        // The three colours are set before any state arrives, because a fighter's wound values are
        // indexes into this list.
        Panel.InjStateColors = {{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
        // The two sites are bases for relative picture addresses: the first for the fighter's
        // portrait, the second for the pictures of both hands.
        Panel.Construct({.Controller = Controller,
                         .MagicPanel = Magic,
                         .ApplicationFsm = Fsm,
                         .BagState = Bag,
                         .MagicState = MagicState,
                         .AbilsState = Abils,
                         .GameplayState = Gameplay,
                         .AsyncProvider = Async,
                         .Input = &input,
                         .ResourceProvider = &Resources,
                         .GifProvider = &Gifs,
                         .LocalPlayerUid = [] { return std::string(LocalUid); },
                         .Sites = {"http://site/", "https://res/upload/"}});
        Panel.Show(true);
    }

    void Receive(const std::string& json) { Net.Receive(json); }
    void Frame(float seconds = 0.1f) { scene.RunFrame(seconds); }
    // Clicks the centre of the control's rectangle, so the press travels through pointer input
    // instead of raising the button's event directly.
    void Press(Platform::UI::Selectable& control) {
        Click(Platform::UI::RectTransform::Of(control.gameObject())->Rect().Center());
    }
    // A frame runs between press and release, so code that looks at the input once a frame sees
    // the button held down at this point.
    void PressAt(Platform::Scene::Vector2 point) {
        Down(point);
        Frame();
        Up(point);
    }

    // The extra text is pasted in after the fighter list, so it must start with a comma and hold
    // whole fields. The round is fixed at 2; a test that needs a new round has to write its own
    // message. The wound list deliberately goes outside the three colours with 7 and -1.
    static std::string State(const std::string& cmd, const std::string& extra = "") {
        return R"({"cmd":")" + cmd + R"(","bid":"b1","round":2,"timer":30,"type":1,"unbs":[)" +
               R"({"id":"u1","nk":"Alfred","sd":0,"hp":30,"mhp":40,"mp":5,"mmp":20,"inj":[0,1,2,7,-1],)" +
               R"("pic":"pics/fighter.png","lpc":"sword.png","rpc":"shield.png"},)" +
               R"({"id":"u2","nk":"Robber","sd":1,"hp":10,"mhp":40,"pic":"https://cdn/r.png"}])" + extra +
               "}";
    }

    // Has a zero mana maximum and no right-hand picture, the two edge cases the opponent tests
    // rely on.
    TuvraClient::Network::Responses::Player Opponent() const {
        TuvraClient::Network::Responses::Player player;
        player.id = "u2";
        player.nk = "Robber";
        player.hp = 10;
        player.mhp = 40;
        player.mp = 3;
        player.mmp = 0;
        player.rc = 2;
        player.lvl = 7;
        player.lck = 4;
        player.astral = 1.5f;
        player.pic = "https://cdn/r.png";
        player.lpc = "axe.png";
        return player;
    }

    RecordingState MagicState;
    // This is the screen state behind the abilities button, not a panel; these tests wire in no
    // abilities panel.
    RecordingState Abils;
    RecordingState Gameplay;
    Platform::Scene::AsyncProvider& Async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    InstantResources Resources;
    InstantGifs Gifs;
    BattleController Controller{{*Net.Session, Magic, Fsm, Battle}};
    BattlePanel& Panel = BattlePanel::Create(canvas.gameObject());
};

// Deads is a raw JSON array that is pasted into the message. Message is the expected result text,
// empty when no result is shown.
struct OutcomeCase {
    const char* Name;
    std::string Cmd;
    std::string Deads;
    bool Shown;
    std::string Message;
};

class BattleOutcomeTest : public BattlePanelTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(BattleOutcomeTest, TheEndShowsVictoryUnlessThePlayerIsAmongTheDead) {
    Receive(State(GetParam().Cmd, R"(,"deads":)" + GetParam().Deads));
    EXPECT_EQ(Panel.CompletePanel->ActiveSelf(), GetParam().Shown);
    EXPECT_EQ(Panel.CompleteMessage->Text(), GetParam().Message);
}

// Defeat needs both battle_end and u1 in the list. An empty list therefore counts as victory, and
// the same dead player in a battle_update opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BattleOutcomeTest,
    ::testing::Values(OutcomeCase{"Lost", "battle_end", R"([{"id":"u1"}])", true, "Поражение!"},
                      OutcomeCase{"Won", "battle_end", R"([{"id":"u2"}])", true, "Победа!"},
                      OutcomeCase{"NoDeads", "battle_end", "[]", true, "Победа!"},
                      OutcomeCase{"GoingOn", "battle_update", R"([{"id":"u1"}])", false, ""}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.Name; });

TEST_F(BattlePanelTest, ResultCloseReturnsToTheWorld) {
    Receive(State("battle_end", R"(,"deads":[{"id":"u2"}])"));
    Press(*Panel.CompletePanelCloseButton);
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
}

struct SurrenderCase {
    int Type;
    bool Shown;
};

class SurrenderTest : public BattlePanelTest, public ::testing::WithParamInterface<SurrenderCase> {};

TEST_P(SurrenderTest, BattlesOfType12OfferNoSurrender) {
    Receive(R"({"cmd":"battle_update","bid":"b1","type":)" + std::to_string(GetParam().Type) + "}");
    EXPECT_EQ(Panel.CapitulateButton->gameObject().ActiveSelf(), GetParam().Shown);
}

// Surrender stays on offer for 13, so the check is not simply for types of 12 and above.
INSTANTIATE_TEST_SUITE_P(Types, SurrenderTest,
                         ::testing::Values(SurrenderCase{12, false}, SurrenderCase{0, true},
                                           SurrenderCase{13, true}));

TEST_F(BattlePanelTest, TheRoundLineCountsDownOnceASecondIntoNegativeTime) {
    Receive(R"({"cmd":"battle_update","bid":"b1","round":4,"timer":1})");
    std::vector<std::string> lines;
    // Sixteen frames of 0.25 seconds make four seconds, enough for the four lines expected from a
    // timer of 1. The count does not stop at zero.
    for (int frame = 0; frame < 16; ++frame) {
        Frame(0.25f);
        // Keeps a line only when it differs from the one before, so the four frames of a second
        // add one entry, and skips the empty label before the first line.
        if (!Panel.RoundInfo->Text().empty() && (lines.empty() || lines.back() != Panel.RoundInfo->Text())) {
            lines.push_back(Panel.RoundInfo->Text());
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Раунд: 4 Время: 1", "Раунд: 4 Время: 0", "Раунд: 4 Время: -1",
                                               "Раунд: 4 Время: -2"}));
    // A new state starts the count again from its own timer.
    Receive(R"({"cmd":"battle_update","bid":"b1","round":5,"timer":20})");
    // A whole second passes in this frame and the label still reads 20: the first line after a
    // state shows its timer undiminished.
    Frame(1.0f);
    EXPECT_EQ(Panel.RoundInfo->Text(), "Раунд: 5 Время: 20");
}

TEST_F(BattlePanelTest, TheLogIsConvertedIntoBothLabelsAndScrolledToItsEndAfterTheFrame) {
    std::string log = R"([["12:01","<color=red>Alfred</color> бьёт Redbeard"])";
    // Thirty more entries make the text taller than the log view; without them there would be
    // nothing to scroll.
    for (int entry = 0; entry < 30; ++entry) {
        log += R"(,["12:02","Redbeard блокирует"])";
    }
    Receive(R"({"cmd":"battle_update","bid":"b1","log":)" + log + "]}");
    const std::string first =
        "12:01 <color=#FF0000>Alfred</color> бьёт Redbeard\n\n12:02 Redbeard блокирует\n\n";
    EXPECT_EQ(Panel.LogText->Text().substr(0, first.size()), first);
    EXPECT_EQ(Panel.CompleteLog->Text(), Panel.LogText->Text());
    // The position is still at the top, 1, straight after the message. The move to the end, 0,
    // waits for a frame, in which the label takes its new height.
    EXPECT_EQ(Panel.LogScrollRect->NormalizedPosition().y, 1.0f);
    Frame();
    // The label grew past its view, which now shows its end.
    const auto* logView = Platform::UI::RectTransform::Of(Panel.LogScrollRect->gameObject());
    EXPECT_GT(Panel.LogScrollRect->Content()->Rect().Height, logView->Rect().Height);
    EXPECT_EQ(Panel.LogScrollRect->NormalizedPosition(), Platform::Scene::Vector2(0.0f));
    // The result panel is not open during a battle_update, yet its copy of the log stands at the
    // end too.
    EXPECT_EQ(Panel.CompleteLogScrollRect->NormalizedPosition(), Platform::Scene::Vector2(0.0f));
}

TEST_F(BattlePanelTest, OwnStatsComeFromTheStateWithPicturesFromTheirSites) {
    // The shield picture is left out on purpose, so its download fails while the other two
    // succeed.
    Resources.Known = {{"http://site/pics/fighter.png", true}, {"https://res/upload/sword.png", true}};
    Receive(State("battle_init"));

    EXPECT_TRUE(Panel.PlayerStatsPanel[0]->ActiveSelf());
    EXPECT_FALSE(Panel.PlayerStatsPanel[1]->ActiveSelf());
    EXPECT_EQ(Panel.Username[0]->Text(), "Alfred");
    // The bars show value over maximum: 30 of 40 health is 0.75 and 5 of 20 mana is 0.25, while
    // the labels show the plain value.
    EXPECT_FLOAT_EQ(Panel.Health[0]->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(Panel.Mana[0]->FillAmount(), 0.25f);
    EXPECT_EQ(Panel.HealthLabel[0]->Text(), "30");
    EXPECT_EQ(Panel.ManaLabel[0]->Text(), "5");
    // Wound states past the last colour take the last one; one below zero the first.
    const std::vector<Platform::Scene::Color> colors{Panel.InjStateColors[0], Panel.InjStateColors[1],
                                                     Panel.InjStateColors[2], Panel.InjStateColors[2],
                                                     Panel.InjStateColors[0]};
    for (std::size_t part = 0; part < colors.size(); ++part) {
        EXPECT_EQ(Panel.BodyParts[0].Parts[part]->Color(), colors[part]) << part;
    }
    // The order is part of the check: portrait, left hand, right hand. Only u1's pictures are
    // asked for, as no opponent is selected yet.
    EXPECT_EQ(Resources.Asked,
              (std::vector<std::string>{"http://site/pics/fighter.png", "https://res/upload/sword.png",
                                        "https://res/upload/shield.png"}));
    EXPECT_NE(Panel.Picture[0]->Picture().Image, nullptr);
    EXPECT_NE(Panel.LHandPic[0]->Picture().Image, nullptr);
    // A failed download leaves the view as it was.
    EXPECT_EQ(Panel.RHandPic[0]->Picture().Image, nullptr);
}

TEST_F(BattlePanelTest, ASelectedOpponentFillsSlotOneAndTheLocalPlayerDoesNot) {
    Receive(State("battle_init"));
    Controller.SelectPlayer(Opponent());
    EXPECT_TRUE(Panel.PlayerStatsPanel[1]->ActiveSelf());
    EXPECT_EQ(Panel.Username[1]->Text(), "Robber");
    EXPECT_FLOAT_EQ(Panel.Health[1]->FillAmount(), 0.25f);
    // A zero maximum divides to infinity, which the bar shows full.
    EXPECT_FLOAT_EQ(Panel.Mana[1]->FillAmount(), 1.0f);
    // The opponent has no right-hand picture, so the bare site address is asked for.
    EXPECT_EQ(Resources.Asked.back(), "https://res/upload/");
    // A fighter makes three requests, so the third from the end is the portrait. Its address is
    // already complete and is used without a site in front.
    EXPECT_EQ(Resources.Asked[Resources.Asked.size() - 3], "https://cdn/r.png");

    // Selecting oneself must not fill the opponent's slot, so the name Mirror may not appear and
    // Robber stays.
    auto self = Opponent();
    self.id = LocalUid;
    self.nk = "Mirror";
    Controller.SelectPlayer(self);
    EXPECT_EQ(Panel.Username[1]->Text(), "Robber");
}

TEST_F(BattlePanelTest, InfoButtonsShowEachFightersInfoAndAPressOnItClosesIt) {
    Receive(State("battle_init"));
    Controller.SelectPlayer(Opponent());
    // The button index is the stats slot: 1 is the selected opponent and 0 the local player.
    Press(*Panel.PlayerInfoButton[1]);
    ASSERT_TRUE(Panel.PlayerInfoPanel->gameObject().ActiveSelf());
    EXPECT_EQ(Panel.PlayerInfoText->Text(),
              "<color=white><b>Robber</b></color>\n\nRace: 2\nLevel: 7\nHealth: 10\n"
              "Max health: 40\nMana: 3\nMax mana: 0\nLuck: 4\nAstral: 1.5\n");
    Press(*Panel.PlayerInfoPanel);
    EXPECT_FALSE(Panel.PlayerInfoPanel->gameObject().ActiveSelf());
    Press(*Panel.PlayerInfoButton[0]);
    // 34 is the length of the heading with its tags around the six letters of Alfred, so only the
    // name is compared.
    EXPECT_EQ(Panel.PlayerInfoText->Text().substr(0, 34), "<color=white><b>Alfred</b></color>");
}

// A refused turn leaves the panel usable, so the player can choose again. An accepted one raises
// the overlay, which the next state message takes down.
TEST_F(BattlePanelTest, AnAcceptedTurnBlocksThePanelUntilTheNextState) {
    Receive(State("battle_init"));
    Receive(R"({"a":"turn","r":"0","err":"too many"})");
    EXPECT_FALSE(Panel.BlockingOverlay->ActiveSelf());
    Receive(R"({"a":"turn","r":"1"})");
    EXPECT_TRUE(Panel.BlockingOverlay->ActiveSelf());
    Receive(State("battle_update"));
    EXPECT_FALSE(Panel.BlockingOverlay->ActiveSelf());
}

TEST_F(BattlePanelTest, TheTurnSendsThePartsCheckedThroughTheSelector) {
    Receive(State("battle_init"));
    Controller.SelectPlayer(Opponent());
    Net.ClearSent();
    Press(*Panel.PartSelectorButton);
    ASSERT_TRUE(Panel.TurnTargetSelector->IsShown());
    // Toggles are indexed from 0 and parts numbered from 1: left target 2 is sent as at00 "3", and
    // right block 0 as bl10 "1".
    Press(*Panel.TurnTargetSelector->LeftHandTargets[2]);
    Press(*Panel.TurnTargetSelector->RightHandBlock[0]);
    // Closing the selector keeps the checked parts; the turn is sent afterwards and still carries
    // them.
    Press(*Panel.ClosePartSelectorButton);
    EXPECT_FALSE(Panel.TurnTargetSelector->IsShown());
    Press(*Panel.AcceptTurnButton);

    const std::vector<TurnRequest> sent = TakeSent<TurnRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].enemy, "u2");
    EXPECT_EQ(sent[0].at00, "3");
    EXPECT_EQ(sent[0].bl10, "1");
}

TEST_F(BattlePanelTest, ChoicesLastWithinTheRoundAndClearWhenTheNextOneStarts) {
    Receive(State("battle_init"));
    Panel.TurnTargetSelector->Show(true);
    // Lifts the hit limit the way a spell does, so its lifetime can be checked along with that of
    // the checked part.
    Magic.TurnConfigCast.Raise(true, false);
    Panel.TurnTargetSelector->LeftHandTargets[0]->SetIsOn(true);
    // This message repeats round 2, so the selector closes but the checked part and the lifted
    // limit remain. Only the message with round 3 below resets them.
    Receive(State("battle_update"));
    EXPECT_FALSE(Panel.TurnTargetSelector->IsShown());
    EXPECT_TRUE(Panel.TurnTargetSelector->LeftHandTargets[0]->IsOn());
    EXPECT_TRUE(Panel.TurnTargetSelector->HitLimitLifted());

    Receive(R"({"cmd":"battle_update","bid":"b1","round":3})");
    EXPECT_FALSE(Panel.TurnTargetSelector->LeftHandTargets[0]->IsOn());
    EXPECT_FALSE(Panel.TurnTargetSelector->HitLimitLifted());
}

TEST_F(BattlePanelTest, APressOutsideAPopupHidesIt) {
    Press(*Panel.PartSelectorButton);
    const Platform::UI::Rect selector = Panel.TurnTargetSelector->ScreenRect();
    // Five units inside the corner still counts as inside, and ten units beyond it closes the
    // popup.
    PressAt(selector.Min() + Platform::Scene::Vector2(5.0f));
    EXPECT_TRUE(Panel.TurnTargetSelector->IsShown());
    PressAt({selector.X - 10.0f, selector.Y - 10.0f});
    EXPECT_FALSE(Panel.TurnTargetSelector->IsShown());

    // The empty callback is enough to open the tactic choice; no tactic is picked in this test.
    Magic.SelectTactic.Raise([](int) {});
    PressAt(Panel.TacticSelectorPanel->Rect().Min() + Platform::Scene::Vector2(5.0f));
    EXPECT_TRUE(Panel.TacticSelectorPanel->gameObject().ActiveSelf());
    PressAt({5.0f, 5.0f});
    EXPECT_FALSE(Panel.TacticSelectorPanel->gameObject().ActiveSelf());
}

TEST_F(BattlePanelTest, TacticButtonsHandTheirTacticToTheSpellWhichStaysForLaterChoices) {
    std::vector<int> chosen;
    // Pressed before a spell has asked for a tactic, so it must leave no trace: three choices are
    // expected at the end, not four.
    Press(*Panel.TacticDefenceButton);
    Magic.SelectTactic.Raise([&chosen](int tactic) { chosen.push_back(tactic); });
    ASSERT_TRUE(Panel.TacticSelectorPanel->gameObject().ActiveSelf());
    Press(*Panel.TacticAgressiveButton);
    EXPECT_FALSE(Panel.TacticSelectorPanel->gameObject().ActiveSelf());
    // The popup is reopened by hand without a new request from the spell, so the next two choices
    // can only reach the callback kept from the first one.
    Panel.TacticSelectorPanel->gameObject().SetActive(true);
    Press(*Panel.TacticStandardButton);
    Panel.TacticSelectorPanel->gameObject().SetActive(true);
    Press(*Panel.TacticAttackButton);
    // The values follow the press order: aggressive gives 3, standard 0 and attack 2.
    EXPECT_EQ(chosen, (std::vector<int>{3, 0, 2}));
}

TEST_F(BattlePanelTest, BagMagicAndAbilitiesButtonsOpenTheirScreens) {
    const std::vector<std::pair<Platform::UI::Button*, RecordingState*>> screens{
        {Panel.BagButton, &Bag}, {Panel.MagicButton, &MagicState}, {Panel.AbilsButton, &Abils}};
    for (const auto& [button, state] : screens) {
        // The previous press left the battle state, so a new state message has to bring it back
        // before the next button is tried.
        Receive(State("battle_update"));
        ASSERT_TRUE(Fsm.IsCurrent(Battle));
        Press(*button);
        EXPECT_TRUE(Fsm.IsCurrent(*state)) << button->gameObject().Name();
    }
}

TEST_F(BattlePanelTest, SurrenderAsksTheServer) {
    Receive(State("battle_init"));
    // Clears what came before the press, so the list must hold the capitulate command and nothing
    // else.
    Net.ClearSent();
    Press(*Panel.CapitulateButton);
    EXPECT_EQ(TakeSentCommands(), std::vector<std::string>{"capitulate"});
}

} // namespace
} // namespace BattleTests
