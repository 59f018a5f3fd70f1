/*
 * Feeds received answers, written as JSON text, through a test session and checks what the
 * container panel makes of them: its rows, the height of its scroll content and the application
 * state. The fixture wires one panel to a state machine that starts in Gameplay, so a change to
 * Container shows that an answer was accepted, and closing has a state to return to. Which item
 * pictures can arrive is decided by the names the picture provider is told to know.
 */
#include "panels/container/ContainerPanel.h"

#include "characters/SessionTestSupport.h"
#include "core/fsm/ApplicationFSM.h"
#include "panels/CountingState.h"
#include "panels/InstantPictures.h"
#include "panels/PanelTestSupport.h"
#include "panels/container/ContainerItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using PanelTests::CountingState;

using Platform::UI::RectTransform;
using TuvraClient::UI::ContainerItem;
using TuvraClient::UI::ContainerPanel;

// Two rows of different kinds: the first carries money 120 and no pid, the second has money 0 and
// a count of 3. The tests rely on this order and on there being exactly two.
constexpr const char* ChestAnswer =
    R"({"a":"get","r":"1","type":"s1","items":[)"
    R"({"name":"Монеты","pic":"pics/coins","money":120,"cnt":120},)"
    R"({"name":"Фиалка","pic":"pics/herb_h0","pid":"herb_h0","money":0,"cnt":3}]})";

class ContainerPanelTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    ContainerPanelTest() {
        // Gameplay has to be current before an answer arrives, as the tests tell an ignored answer
        // by this state staying and a close by its return.
        Fsm.ChangeState(Gameplay);
        // The coin picture is left out on purpose: the money row must manage with GoldIcon alone.
        Pictures.Known = {"pics/herb_h0"};
        // Runs in the constructor's body, when every member it refers to has been built.
        Panel.Construct({.ApplicationFsm = Fsm,
                         .ContainerState = Container,
                         .Session = *Net.Session,
                         .ResourceProvider = &Pictures,
                         .GifProvider = &Gifs,
                         .GoldIcon = Platform::UI::Picture::Named("gold")});
    }

    static std::string LabelOf(const ContainerItem& row) { return row.Label->Text(); }
    static std::string CountOf(const ContainerItem& row) { return row.CountLabel->Text(); }
    // Reads the picture object's own switch, so the answer doesn't depend on whether the panel
    // around it is shown.
    static bool ShowsPicture(const ContainerItem& row) { return row.Picture->gameObject().ActiveSelf(); }

    CharacterTest::SessionHarness Net;
    PanelTests::InstantResources Pictures;
    PanelTests::InstantGifs Gifs;
    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;
    CountingState Gameplay;
    CountingState Container;
    ContainerPanel& Panel = ContainerPanel::Create(canvas.gameObject());
};

TEST_F(ContainerPanelTest, AChestShowsMoneyWithTheGoldPictureThenItsItemsFiftyApart) {
    Net.Receive(ChestAnswer);

    EXPECT_TRUE(Fsm.IsCurrent(Container));
    const std::vector<ContainerItem*> rows = Panel.Items();
    // Stops the test here on a wrong count, before the rows are indexed.
    ASSERT_EQ(rows.size(), 2u);
    // The panel's own label, not the "Монеты" sent in the answer.
    EXPECT_EQ(LabelOf(*rows[0]), "Money");
    EXPECT_EQ(CountOf(*rows[0]), "120");
    EXPECT_EQ(rows[0]->Picture->Picture(), Platform::UI::Picture::Named("gold"));
    EXPECT_TRUE(ShowsPicture(*rows[0]));
    EXPECT_EQ(LabelOf(*rows[1]), "Фиалка");
    EXPECT_EQ(CountOf(*rows[1]), "3");
    EXPECT_TRUE(ShowsPicture(*rows[1]));
    EXPECT_NE(rows[1]->Picture->Picture().Image, nullptr);
    // Exactly one request: "pics/coins" from the money row is never asked for.
    EXPECT_EQ(Pictures.Asked, std::vector<std::string>{"pics/herb_h0"});

    // Taken from a live row, so the sums below hold for whatever height rows have. With 40, the
    // second row's top is at -(50 + 40 + 50) = -140.
    const float height = rows[0]->Size().y;
    EXPECT_EQ(rows[0]->Position(), Platform::Scene::Vector2(0.0f, -50.0f));
    // The second row's top is 50 below the first row's bottom edge.
    EXPECT_EQ(rows[1]->Position(), Platform::Scene::Vector2(0.0f, -(50.0f + height + 50.0f)));
    // A gap above, two rows each with a gap below, and one more gap at the end: for rows 40 high,
    // 50 + 2 * 90 + 50 = 280.
    EXPECT_FLOAT_EQ(Panel.ItemsContent->Size().y, 50.0f + 2 * (height + 50.0f) + 50.0f);
    // Rows hang from the content's top edge, inside it.
    const Platform::UI::Rect content = Panel.ItemsContent->Rect();
    EXPECT_FLOAT_EQ(RectTransform::Of(rows[0]->gameObject())->Rect().Max().y, content.Max().y - 50.0f);
}

TEST_F(ContainerPanelTest, AnItemPictureThatNeverArrivesLeavesTheRowWithoutOne) {
    Pictures.Known.clear();
    Net.Receive(ChestAnswer);
    ASSERT_EQ(Panel.Items().size(), 2u);
    EXPECT_FALSE(ShowsPicture(*Panel.Items()[1]));
}

TEST_F(ContainerPanelTest, AnswersOtherThanAChestsLeaveThePanelAndTheStateAlone) {
    // Each text fails in its own way: another type, a refused result, no type, another action,
    // items that are no array, and no JSON at all.
    const char* const others[] = {
        R"({"a":"get","r":"1","type":"h0","items":[{"name":"x","money":5}]})",
        R"({"a":"get","r":"0","err":"Здесь нечего взять","type":"s0","items":[{"name":"x","money":5}]})",
        R"({"a":"get","r":"1","items":[{"name":"x","money":5}]})",
        R"({"a":"bag","r":"1","type":"s0"})",
        R"({"a":"get","r":"1","type":"s0","items":"not rows"})",
        "not json",
    };
    for (const char* text : others) {
        Net.Receive(text);
        EXPECT_TRUE(Fsm.IsCurrent(Gameplay)) << text;
        EXPECT_TRUE(Panel.Items().empty()) << text;
    }
}

TEST_F(ContainerPanelTest, AnEmptyChestStillOpensThePanelAndKeepsTheContentHeight) {
    Net.Receive(ChestAnswer);
    // The height two rows gave, which an empty chest must not shrink.
    const float height = Panel.ItemsContent->Size().y;
    Fsm.ChangeState(Gameplay);

    for (const char* empty :
         {R"({"a":"get","r":"1","type":"s0","items":[]})", R"({"a":"get","r":"1","type":"s0"})"}) {
        // Leaves Container before each answer, so finding it current afterwards proves that this
        // answer opened it.
        Fsm.ChangeState(Gameplay);
        Net.Receive(empty);
        EXPECT_TRUE(Fsm.IsCurrent(Container)) << empty;
        EXPECT_TRUE(Panel.Items().empty()) << empty;
        EXPECT_FLOAT_EQ(Panel.ItemsContent->Size().y, height) << empty;
    }
}

TEST_F(ContainerPanelTest, ANewChestReplacesTheRowsAndCloseGoesBack) {
    Net.Receive(ChestAnswer);
    // Arrives while the first chest is still open, with no return to Gameplay in between.
    Net.Receive(
        R"({"a":"get","r":"1","type":"s0","items":[{"name":"Медная руда","pic":"p","money":0,"cnt":2}]})");
    ASSERT_EQ(Panel.Items().size(), 1u);
    EXPECT_EQ(LabelOf(*Panel.Items()[0]), "Медная руда");
    // Items() lists the new row at once, but the replaced rows' objects are counted only after a
    // frame has had the chance to remove them.
    scene.RunFrame(0.016f);
    EXPECT_EQ(Panel.ItemsContent->gameObject().Children().size(), 1u);

    // Two chests in a row must not make Container its own way back: one close leads to Gameplay.
    Panel.CloseButton->OnClick.Raise();
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
}

} // namespace
