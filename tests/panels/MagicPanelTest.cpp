/*
 * Tests the magic and ability panels, which share one session and one state machine. A server
 * answer fills the rows of both, and a row's button or a direct cast then goes one of several ways
 * depending on the spell id: it is sent at once, waits for a cell, an enemy or a tactic, or opens
 * a town dialog. The tests feed JSON answers into the session, take out the requests it has sent
 * and compare their members. Answers to a cast lead on to lifted turn limits or, after a teleport,
 * to a reload.
 */
#include "panels/magic/MagicPanel.h"

#include "characters/SessionTestSupport.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/IAppState.h"
#include "network/APIResponse.h"
#include "panels/PanelTestSupport.h"
#include "panels/dialogs/IMessageDialogFactory.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicListItem.h"
#include "platform/json/Document.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using TuvraClient::Network::IntPoint;
using TuvraClient::UI::AbilsPanel;
using TuvraClient::UI::MagicListItem;
using TuvraClient::UI::MagicPanel;
using TuvraClient::UI::SpellPanel;
namespace Dialogs = TuvraClient::UI::MessageDialog;

// Does nothing on entering or leaving, since the tests only ask which state is current.
class PlainState final : public TuvraClient::Base::AppFSM::IAppState {
public:
    void Enter() override {}
    void Exit() override {}
};

// Keeps every dialog it is asked for, with its buttons, and whether its owner has closed it.
class RecordingDialogs final : public Dialogs::IMessageDialogFactory {
public:
    // Closing merely sets a flag, and the recorder keeps a share of the dialog, so a test can
    // still look at one that its owner has closed.
    struct Made final : Dialogs::IMessageDialog {
        std::string Text;
        std::vector<Dialogs::MessageButtonConfig> Buttons;
        bool Disposed = false;
        void Dispose() override { Disposed = true; }

        std::vector<std::string> Captions() const {
            std::vector<std::string> captions;
            for (const auto& button : Buttons) {
                captions.push_back(button.Label);
            }
            return captions;
        }
        // Runs the handler of every button with this caption, and does nothing if there is none. A
        // misspelt caption therefore shows up later, as a missing request.
        void Press(const std::string& caption) const {
            for (const auto& button : Buttons) {
                if (button.Label == caption) {
                    button.OnClick();
                }
            }
        }
    };

    std::shared_ptr<Dialogs::IMessageDialog>
    Create(const std::string& text, std::vector<Dialogs::MessageButtonConfig> buttons) override {
        auto made = std::make_shared<Made>();
        made->Text = text;
        made->Buttons = std::move(buttons);
        // The recorder and the panel share the same object, so a test sees what the panel does to
        // it.
        Dialogs.push_back(made);
        return made;
    }

    std::vector<std::shared_ptr<Made>> Dialogs;
};

// One magic answer that fills every tab: two magic items, one of them not usable now, a battle magic
// entry, three book spells, abilities with and without counts, and a knight ability.
constexpr const char* FullAnswer = R"({"a":"magic","r":"1",
    "magic":[{"id":"31","name":"Зелье здоровья","canuse":1,"cnt":3},{"id":"32","name":"Свиток","canuse":0}],
    "bm_book":[{"id":"10019","name":"Исцеление","canuse":1}],
    "mag_book":[{"cid":"c4","pid":"10004","name":"Огненный дождь","canuse":1},
                {"cid":"c10","pid":"10010","name":"Молния","canuse":1},
                {"cid":"c3","pid":"10003","name":"Метеор","canuse":0}],
    "abils":[{"cid":"a27","pid":"10027","name":"Телепорт","cnt":-1,"canuse":1},
             {"cid":"a11","pid":"10011","name":"Ярость","cnt":3,"canuse":1},
             {"cid":"a23","pid":"10023","name":"Тактика боя","cnt":0,"canuse":0}],
    "knight":[{"cid":"k18","pid":"10018","name":"Удар щитом","cnt":2,"canuse":1}]})";

// Both panels on a canvas over one session, opened from the gameplay state.
class MagicPanelTest : public PanelTests::PanelFixture, public testing::Test {
protected:
    // Runs after all members below have been initialised, so both panels already exist when they
    // are connected to the session.
    MagicPanelTest() {
        Magic.Construct(Fsm, *Net.Session);
        Abils.Construct(Fsm, *Net.Session);
        // The ability panel alone gets the dialogs and the reload action; the magic panel is left
        // without them, which makes it cast a teleport as a plain spell.
        Abils.SetTeleport(Dialogs, [this] { ++Reloads; });
        // The order sets up the way back: gameplay is entered first, so it is the state a closing
        // panel returns to.
        Fsm.ChangeState(Gameplay);
        Fsm.ChangeState(Opened);
    }

    // The requests sent since the last call, as JSON documents.
    std::vector<Platform::Json::Document> TakeSent() {
        std::vector<Platform::Json::Document> sent;
        for (const std::string& text : Net.Sent()) {
            sent.push_back(Platform::Json::Document::Parse(text));
        }
        // Clearing here makes the next call return new requests only, so a count of 1 means one
        // request per step.
        Net.ClearSent();
        return sent;
    }

    static std::vector<std::string> Texts(const SpellPanel& panel) {
        std::vector<std::string> texts;
        for (const MagicListItem* item : panel.Items()) {
            texts.push_back(item->Text->Text());
        }
        return texts;
    }
    static std::vector<bool> Castable(const SpellPanel& panel) {
        std::vector<bool> shown;
        for (const MagicListItem* item : panel.Items()) {
            // A row that cannot be used keeps its place in the list but hides its button, so the
            // button's own active flag tells the two apart.
            shown.push_back(item->CastButton->gameObject().ActiveSelf());
        }
        return shown;
    }

    CharacterTest::SessionHarness Net;
    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;
    PlainState Gameplay;
    PlainState Opened;
    RecordingDialogs Dialogs;
    int Reloads = 0;
    MagicPanel& Magic = MagicPanel::Create(canvas.gameObject());
    AbilsPanel& Abils = AbilsPanel::Create(canvas.gameObject());
};

// Gives a member as JSON text, so a string keeps its quotes: "2" in quotes and a bare 2 are
// different results. A missing member gives the bare word absent, which no JSON string can equal
// because it would carry quotes.
std::string Member(const Platform::Json::Document& document, const char* key) {
    const auto value = document.Root().Find(key);
    return value ? value->ToJson() : "absent";
}

TEST_F(MagicPanelTest, AnAnswerFillsTheFirstTabOfBothPanelsAndEachTabRedrawsFromIt) {
    Net.Receive(FullAnswer);
    EXPECT_EQ(Texts(Magic), (std::vector<std::string>{"Зелье здоровья", "Свиток"})) << "no counts here";
    EXPECT_EQ(Castable(Magic), (std::vector<bool>{true, false}));
    // A count of -1 adds nothing to the name, while 0 is shown like any other number.
    EXPECT_EQ(Texts(Abils), (std::vector<std::string>{"Телепорт", "Ярость (3)", "Тактика боя (0)"}));
    EXPECT_EQ(Castable(Abils), (std::vector<bool>{true, true, false}));

    // One tab is changed by calling the method and the others through their buttons; all of them
    // redraw from the answer already received.
    Magic.UpdateMagBook();
    EXPECT_EQ(Texts(Magic), (std::vector<std::string>{"Огненный дождь", "Молния", "Метеор"}));
    EXPECT_EQ(Castable(Magic), (std::vector<bool>{true, true, false}));
    Magic.BattleMagicButton->OnClick.Raise();
    EXPECT_EQ(Texts(Magic), (std::vector<std::string>{"Исцеление"}));
    Abils.KnightButton->OnClick.Raise();
    EXPECT_EQ(Texts(Abils), (std::vector<std::string>{"Удар щитом (2)"}));
    EXPECT_TRUE(TakeSent().empty()) << "tabs never ask the server";

    // A failed answer changes nothing; a good one lacking a list leaves that tab empty.
    Net.Receive(R"({"a":"magic","r":"0","err":"нет"})");
    EXPECT_EQ(Texts(Abils), (std::vector<std::string>{"Удар щитом (2)"}));
    // A good answer replaces everything and goes back to the first tab: the ability panel was on
    // the knight tab and now shows the single ability.
    Net.Receive(
        R"({"a":"magic","r":"1","abils":[{"cid":"a1","pid":"1","name":"Одно","cnt":-1,"canuse":1}]})");
    EXPECT_EQ(Texts(Abils), (std::vector<std::string>{"Одно"}));
    EXPECT_TRUE(Texts(Magic).empty());
    // Destroyed rows leave the content at the end of a frame, so one has to run before the
    // children are counted.
    scene.RunFrame(0.0f);
    EXPECT_TRUE(Magic.Content->gameObject().Children().empty()) << "old rows are destroyed";
}

TEST_F(MagicPanelTest, RowsStackTopDownWithTheirSpacingAndTheContentLeavesRoomBelow) {
    Net.Receive(FullAnswer);
    const std::vector<MagicListItem*> rows = Abils.Items();
    ASSERT_EQ(rows.size(), 3u);
    // Distance from the top of one row to the top of the next; three rows start at 0, -step and -2
    // * step.
    const float step = MagicListItem::RowHeight + SpellPanel::Spacing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* rect = Platform::UI::RectTransform::Of(rows[i]->gameObject());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -step * static_cast<float>(i));
        EXPECT_FLOAT_EQ(rows[i]->Height(), MagicListItem::RowHeight);
    }
    // Three full steps, so the last row has its spacing too, and the padding comes below that.
    EXPECT_FLOAT_EQ(Abils.Content->Rect().Height, 3.0f * step + SpellPanel::BottomPadding);
    // Nothing in a row overlaps: the name ends before the button begins.
    const auto text = Platform::UI::RectTransform::Of(rows[0]->Text->gameObject())->Rect();
    const auto button = Platform::UI::RectTransform::Of(rows[0]->CastButton->gameObject())->Rect();
    EXPECT_LT(text.Max().x, button.Min().x);
}

TEST(MagicListItemTest, ALabelShowsItsCountUnlessTheCountIsNegative) {
    EXPECT_EQ(MagicListItem::Label("Ярость", -1), "Ярость");
    EXPECT_EQ(MagicListItem::Label("Ярость", 3), "Ярость (3)");
    EXPECT_EQ(MagicListItem::Label("Ярость", 0), "Ярость (0)");
    // An entry without a name gives an empty label instead of failing.
    EXPECT_EQ(MagicListItem::Label(std::nullopt, -1), "");
}

TEST_F(MagicPanelTest, EachKindOfSpellIsCastTheWayItsTargetNeeds) {
    std::vector<SpellPanel::CellCallback> cells;
    std::vector<SpellPanel::EnemyCallback> enemies;
    std::vector<SpellPanel::TacticCallback> tactics;
    // These subscriptions last as long as the variables holding them, so they must stay in scope
    // for the whole test. Each listener keeps the callback it is given, and calling that callback
    // later is what completes the cast.
    auto a =
        Magic.SelectCellToCast.SubscribeScoped([&](SpellPanel::CellCallback cast) { cells.push_back(cast); });
    auto b = Magic.SelectEnemyToCast.SubscribeScoped(
        [&](SpellPanel::EnemyCallback cast) { enemies.push_back(cast); });
    auto c =
        Magic.SelectTactic.SubscribeScoped([&](SpellPanel::TacticCallback cast) { tactics.push_back(cast); });

    // These six ids all ask for a cell. The id is remembered as soon as the cast starts, before
    // anything is sent.
    for (const char* pid : {"10015", "10004", "10002", "10012", "10003", "10014"}) {
        Magic.Cast("c", pid);
        EXPECT_EQ(Magic.LastPid(), pid);
    }
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_TRUE(TakeSent().empty()) << "a cell spell waits for its cell";
    // Completes the second of the waiting casts, the one for 10004; the other five stay unsent.
    cells[1](IntPoint{2, 5});
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "cmd"), R"("cast")");
    EXPECT_EQ(Member(sent[0], "cid"), R"("c")");
    // Coordinates travel as strings, unlike the tactic further down, which is sent as a bare
    // number.
    EXPECT_EQ(Member(sent[0], "x"), R"("2")");
    EXPECT_EQ(Member(sent[0], "y"), R"("5")");

    // These four ids ask for an enemy instead, and the chosen enemy's id goes into the request as
    // the target.
    for (const char* pid : {"10018", "10005", "10008", "10010"}) {
        Magic.Cast("e", pid);
    }
    ASSERT_EQ(enemies.size(), 4u);
    enemies[0]("u7");
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "toid"), R"("u7")");

    Magic.Cast("t", "10023");
    ASSERT_EQ(tactics.size(), 1u);
    tactics[0](2);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "tactic"), "2");
    // A tactic cast carries this member as well, as does 10000 below, while the other two direct
    // casts leave it out.
    EXPECT_EQ(Member(sent[0], "pettarget"), R"("1")");

    struct Direct {
        const char* Pid;
        const char* PetTarget;
    };
    for (const Direct& direct :
         {Direct{"10000", R"("1")"}, Direct{"10011", "absent"}, Direct{"10027", "absent"}}) {
        SCOPED_TRACE(direct.Pid);
        Magic.Cast("d", direct.Pid);
        sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << "sent at once; a teleport from the magic book is a plain cast";
        EXPECT_EQ(Member(sent[0], "cid"), R"("d")");
        EXPECT_EQ(Member(sent[0], "pettarget"), direct.PetTarget);
    }
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(MagicPanelTest, ATargetedCastWithoutAListenerSendsNothing) {
    Abils.Cast("c", "10004");
    Abils.Cast("e", "10005");
    Abils.Cast("t", "10023");
    EXPECT_TRUE(TakeSent().empty());
    // The id is remembered even though nobody was there to pick a target.
    EXPECT_EQ(Abils.LastPid(), "10023");
}

TEST_F(MagicPanelTest, ARowsButtonStartsItsEntryAndClosesThePanel) {
    Net.Receive(FullAnswer);
    // The first tab lists items, not spells, so its button uses the item by its id and sends no
    // spell id.
    Magic.Items()[0]->CastButton->OnClick.Raise();
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "cmd"), R"("use_item")");
    EXPECT_EQ(Member(sent[0], "item_id"), R"("31")");
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));

    // Opened again from gameplay, so that the next close has the same state to return to.
    Fsm.ChangeState(Opened);
    // The second ability row, which must send its own id and not that of the first row.
    Abils.Items()[1]->CastButton->OnClick.Raise();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "cid"), R"("a11")");
    EXPECT_EQ(Abils.LastPid(), "10011");
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));

    Fsm.ChangeState(Opened);
    Abils.CloseButton->OnClick.Raise();
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
}

TEST_F(MagicPanelTest, OnlyThePanelThatCastALimitSpellLiftsTheLimitsAndOnlyOnSuccess) {
    std::vector<std::pair<bool, bool>> magicLimits;
    std::vector<std::pair<bool, bool>> abilsLimits;
    auto a = Magic.TurnConfigCast.SubscribeScoped(
        [&](bool hit, bool block) { magicLimits.emplace_back(hit, block); });
    auto b = Abils.TurnConfigCast.SubscribeScoped(
        [&](bool hit, bool block) { abilsLimits.emplace_back(hit, block); });

    // Starts a wait for the server's answer. A failure must end that wait and forget the id, so
    // the success that follows belongs to nobody and lifts nothing.
    Abils.Cast("a11", "10011");
    Net.Receive(R"({"a":"cast","r":"0","err":"Не хватает маны"})");
    EXPECT_TRUE(abilsLimits.empty());
    EXPECT_FALSE(Abils.LastPid().has_value());
    Net.Receive(R"({"a":"cast","r":"1"})");
    EXPECT_TRUE(abilsLimits.empty()) << "the failure ended the wait";

    // The three ids that lift limits. Each gets two successes in a row, and the second must find
    // no wait left, so exactly one pair is recorded.
    for (const char* pid : {"10007", "10011", "10021"}) {
        SCOPED_TRACE(pid);
        abilsLimits.clear();
        Abils.Cast("a", pid);
        Net.Receive(R"({"a":"cast","r":"1"})");
        Net.Receive(R"({"a":"cast","r":"1"})");
        EXPECT_EQ(abilsLimits, (std::vector<std::pair<bool, bool>>{{true, true}})) << "once";
    }
    // Both panels hear the same answers through the shared session, yet the one that did not cast
    // must stay silent.
    EXPECT_TRUE(magicLimits.empty());
    // Even the panel's own cast lifts nothing when the spell is not one of the three, although the
    // answer is a success.
    Magic.Cast("m", "10004");
    Net.Receive(R"({"a":"cast","r":"1"})");
    EXPECT_TRUE(magicLimits.empty());
}

TEST_F(MagicPanelTest, ATeleportAsksForATownAndReloadsTheSceneOnceTheServerHasMovedThePlayer) {
    // From the ability panel a teleport opens a dialog and sends nothing until a town has been
    // picked.
    Abils.Cast("a27", "10027");
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    const auto& dialog = *Dialogs.Dialogs[0];
    EXPECT_EQ(dialog.Text, "Телепорт");
    EXPECT_EQ(dialog.Captions(),
              (std::vector<std::string>{"Ковчег", "Среднеморье", "Утес дракона", "Отмена"}));
    EXPECT_TRUE(TakeSent().empty());

    dialog.Press("Утес дракона");
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "cid"), R"("a27")");
    // The town is sent as its place in the list, counted from 1: the third caption gives "3", the
    // second gives "2".
    EXPECT_EQ(Member(sent[0], "town"), R"("3")");
    Net.Receive(R"({"a":"cast","r":"0","err":"Не хватает маны"})");
    EXPECT_EQ(Reloads, 0);
    EXPECT_FALSE(dialog.Disposed) << "the player may pick again";

    // Uses the same dialog again after the failure, and the request is built anew with the other
    // town.
    dialog.Press("Среднеморье");
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Member(sent[0], "town"), R"("2")");
    Net.Receive(R"({"a":"cast","r":"1"})");
    // One reload, after the success; the earlier failure has added none.
    EXPECT_EQ(Reloads, 1);

    // A second id that leads to the town dialog, this time to check that cancelling closes it
    // without a request.
    Abils.Cast("k", "100240802");
    ASSERT_EQ(Dialogs.Dialogs.size(), 2u);
    Dialogs.Dialogs[1]->Press("Отмена");
    EXPECT_TRUE(Dialogs.Dialogs[1]->Disposed);
    EXPECT_TRUE(TakeSent().empty());
}

} // namespace
