/*
 * Feeds server answers as JSON text through a session harness and checks what the quest panel
 * draws, which application state is current and which requests go out. Construct ties the panel to
 * the session, so Net.Receive drives the redraws and clicks on rows end up in Net.Sent. Pictures
 * come from a provider that can hold its results until released, which lets a test make one arrive
 * after a later redraw. The last test needs no panel and calls SplitPicture directly.
 */
#include "panels/container/QuestPanel.h"

#include "characters/SessionTestSupport.h"
#include "core/fsm/ApplicationFSM.h"
#include "network/APIResponse.h"
#include "network/requests/WorldRequests.h"
#include "panels/CountingState.h"
#include "panels/InstantPictures.h"
#include "panels/PanelTestSupport.h"
#include "panels/container/QuestAnswerItem.h"
#include "platform/json/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using PanelTests::CountingState;

using TuvraClient::UI::QuestAnswerItem;
using TuvraClient::UI::QuestPanel;

constexpr const char* Site = "https://game.example/";

class QuestPanelTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    QuestPanelTest() {
        // Entered before any quest answer, so that leaving the quest has a state to go back to.
        Fsm.ChangeState(Gameplay);
        // Known by full address, while descriptions carry just the relative path; the panel has to
        // put SiteAddress in front.
        Pictures.Known = {std::string(Site) + "pics/quest_academy"};
        Panel.Construct({.ApplicationFsm = Fsm,
                         .QuestState = Quest,
                         .Session = *Net.Session,
                         .ResourceProvider = &Pictures,
                         .GifProvider = &Gifs,
                         .SiteAddress = Site});
    }

    // A quest answer with the given replies (a JSON array text).
    static std::string Answer(const std::string& command, const std::string& description,
                              const std::string& replies) {
        // The parts are pasted in without escaping, so quotes inside a description must arrive
        // already written as \" for JSON. Answer("at_reply", "b", "[]") gives
        // {"a":"at_reply","r":"1","quest":{"header":"Академия","description":"b","replies":[]}}.
        return R"({"a":")" + command + R"(","r":"1","quest":{"header":"Академия","description":")" +
               description + R"(","replies":)" + replies + "}}";
    }

    // Row texts in the order the panel lists them, the exit row included.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const QuestAnswerItem* row : Panel.Answers()) {
            labels.push_back(row->Label->Text());
        }
        return labels;
    }

    // What was sent since the last call: each request's cmd and idx.
    std::vector<std::pair<std::string, std::string>> TakeSent() {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const std::string& text : Net.Sent()) {
            // The reply type is used to read exit requests as well; a request without idx gives an
            // empty string, so leaving reads as {"at_out", ""}.
            const auto request =
                Platform::Json::FromJson<TuvraClient::Network::Requests::AtReplyRequest>(text);
            sent.emplace_back(request.cmd.value_or(""), request.idx.value_or(""));
        }
        Net.ClearSent();
        return sent;
    }

    CharacterTest::SessionHarness Net;
    PanelTests::InstantResources Pictures;
    PanelTests::InstantGifs Gifs;
    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;
    CountingState Gameplay;
    CountingState Quest;
    QuestPanel& Panel = QuestPanel::Create(canvas.gameObject());
};

TEST_F(QuestPanelTest, EnteringShowsTheHeaderTextPictureAndAnswersWithExitLast) {
    Net.Receive(Answer("at_in", R"(<img src=\"pics/quest_academy\">Добро пожаловать.)",
                       R"([["3","Я готов."],["7","Расскажите."]])"));

    EXPECT_TRUE(Fsm.IsCurrent(Quest));
    // The header goes in bold above a blank line, and the picture tag is gone from the text.
    EXPECT_EQ(Panel.Description->Text(), "<b>Академия</b>\n\nДобро пожаловать.");
    EXPECT_EQ(Pictures.Asked, std::vector<std::string>{"https://game.example/pics/quest_academy"});
    EXPECT_TRUE(Panel.Picture->gameObject().ActiveSelf());
    // The server sent two replies; the exit row is added by the panel itself.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Я готов.", "Расскажите.", "Exit"}));
}

TEST_F(QuestPanelTest, AnswersSendTheirIndexAndExitSendsTheExitRequestOnly) {
    Net.Receive(Answer("at_in", "Текст", R"([["3","Я готов."],["7","Расскажите."]])"));
    // Drops anything sent so far, so that TakeSent sees just the two clicks.
    Net.ClearSent();
    Panel.Show(true);
    const std::vector<QuestAnswerItem*> rows = Panel.Answers();
    ASSERT_EQ(rows.size(), 3u);

    // The second reply must send "7", the index the server gave it, not its position in the list.
    ClickOn(rows[1]->gameObject());
    ClickOn(rows[2]->gameObject());

    EXPECT_EQ(TakeSent(),
              (std::vector<std::pair<std::string, std::string>>{{"at_reply", "7"}, {"at_out", ""}}));
    // Pressing changes nothing until the server answers.
    EXPECT_TRUE(Fsm.IsCurrent(Quest));
    EXPECT_EQ(Panel.Answers().size(), 3u);
}

TEST_F(QuestPanelTest, RowsStackFromTheTopWithTheExitRowAfterThem) {
    Net.Receive(Answer("at_in", "Текст", R"([["0","a"],["1","b"],["2","c"]])"));
    const std::vector<QuestAnswerItem*> rows = Panel.Answers();
    ASSERT_EQ(rows.size(), 4u);
    // All rows share one height, and positions go negative downwards from the top. With h = 40 the
    // four rows sit at -50, -95, -140 and -185, and the content is 50 + 135 + 40 + 50 = 275 high.
    const float h = rows[0]->Size().y;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->Position().y, -(50.0f + static_cast<float>(i) * (h + 5.0f))) << i;
    }
    EXPECT_FLOAT_EQ(Panel.AnswersContent->Size().y, 50.0f + 3 * (h + 5.0f) + h + 50.0f);
}

TEST_F(QuestPanelTest, RedrawsReplaceTheRowsWithoutChangingStateAndLeaveOneExitRow) {
    // Starts with a picture, so that the later check that it is hidden proves something.
    Net.Receive(Answer("at_in", "<img src=\\\"pics/quest_academy\\\">Текст", R"([["0","a"]])"));
    // Moves away from the quest state by hand: the at_reply answers below must redraw the rows
    // without entering it again.
    Fsm.ChangeState(Gameplay);
    Net.Receive(Answer("at_reply", "Второй", R"([["0","b"],["1","c"]])"));
    Net.Receive(Answer("at_reply", "Третий", "[]"));

    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
    EXPECT_EQ(Labels(), std::vector<std::string>{"Exit"});
    EXPECT_FALSE(Panel.Picture->gameObject().ActiveSelf());
    // Labels covers the rows the panel lists, while the child count also catches old row objects
    // left under the content. It is taken after a frame has run.
    scene.RunFrame(0.016f);
    EXPECT_EQ(Panel.AnswersContent->gameObject().Children().size(), 1u);
}

TEST_F(QuestPanelTest, APictureArrivingAfterALaterRedrawIsNotShown) {
    // The first picture stays pending while a second answer without a picture redraws the panel.
    // Its late arrival must then change nothing, whereas the third answer's picture belongs to the
    // current drawing and is shown.
    Pictures.Hold = true;
    Net.Receive(Answer("at_in", R"(<img src=\"pics/quest_academy\">Текст)", "[]"));
    Net.Receive(Answer("at_reply", "Без картинки", "[]"));
    Pictures.Release();
    EXPECT_FALSE(Panel.Picture->gameObject().ActiveSelf());

    Net.Receive(Answer("at_reply", R"(<img src=\"pics/quest_academy\">Снова)", "[]"));
    Pictures.Release();
    EXPECT_TRUE(Panel.Picture->gameObject().ActiveSelf());
}

TEST_F(QuestPanelTest, LeavingGoesBackAndFailedOrUnreadableAnswersAreIgnored) {
    Net.Receive(Answer("at_in", "Текст", R"([["0","a"]])"));
    // Three kinds of ignored answer: a refused reply, a refused exit, and a successful reply whose
    // quest is a string instead of an object. After each one the state and the rows from at_in
    // must be unchanged.
    for (const char* ignored : {R"({"a":"at_reply","r":"0","err":"Такого ответа нет"})",
                                R"({"a":"at_out","r":"0"})", R"({"a":"at_reply","r":"1","quest":"words"})"}) {
        Net.Receive(ignored);
        EXPECT_TRUE(Fsm.IsCurrent(Quest)) << ignored;
        EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "Exit"})) << ignored;
    }
    // The same command with r equal to "1" returns to the state that was current before the quest.
    Net.Receive(R"({"a":"at_out","r":"1"})");
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
}

TEST_F(QuestPanelTest, AnAnswerRowWithoutItsTextIsLeftOut) {
    // The first entry has an index but no text. It is skipped without losing the entry after it.
    Net.Receive(Answer("at_in", "Текст", R"([["0"],["1","b"]])"));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b", "Exit"}));
}

TEST(QuestDescriptionTest, OnlyTheFirstPictureTagBecomesThePicture) {
    struct Case {
        const char* Description;
        // No value means there is no picture tag; an empty string means there is a tag without a
        // quoted value. The cases keep the two apart.
        std::optional<std::string> Path;
        const char* Text;
    };
    const Case cases[] = {
        {"Без картинки", std::nullopt, "Без картинки"},
        {R"(<img src="a.png">Текст)", "a.png", "Текст"},
        {R"(<img src="a.png">один <img src="b.png">два)", "a.png", R"(один <img src="b.png">два)"},
        // Every copy of the first tag goes, the picture is shown once.
        {R"(<img src="a.png">x<img src="a.png">)", "a.png", "x"},
        // The first quoted value of the tag, whatever its attribute.
        {R"(<img width="5" src="a.png">x)", "5", "x"},
        // A tag without a quoted value asks for the base address itself.
        {"<img>x", "", "x"},
    };
    for (const Case& c : cases) {
        const QuestPanel::DescriptionParts parts = QuestPanel::SplitPicture(c.Description);
        EXPECT_EQ(parts.PicturePath, c.Path) << c.Description;
        EXPECT_EQ(parts.Text, c.Text) << c.Description;
    }
}

} // namespace
