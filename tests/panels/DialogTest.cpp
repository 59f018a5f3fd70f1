/*
 * Builds message dialogs on a test canvas and checks their text, button order, layout, input
 * handling and removal. Dialogs come either from CreatePanel, which gives the panel itself for
 * looking inside, or from Create, which gives a handle for disposing. Button actions append their
 * caption to one shared list, so a test reads from it which buttons were pressed and in what
 * order. Frames are run by hand where a change takes effect only with one.
 */
#include "PanelTestSupport.h"
#include "panels/dialogs/MessageDialogButton.h"
#include "panels/dialogs/MessageFactory.h"
#include "panels/dialogs/MessagePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using Platform::Scene::GameObject;
using TuvraClient::UI::MessageDialog::MessageButtonConfig;
using TuvraClient::UI::MessageDialog::MessageFactory;
using TuvraClient::UI::MessageDialog::MessagePanel;

namespace {

class DialogTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    MessageFactory maker{canvas.gameObject()};
    // Built from maker, so it must stay declared after it: members are initialised in the order of
    // declaration.
    MessagePanel::Factory factory{maker};
    std::vector<std::string> pressed;

    // The action keeps its own copy of the label but reaches the list through this, so it may only
    // run while the fixture lives.
    MessageButtonConfig Recording(const std::string& label) {
        return {label, [this, label] { pressed.push_back(label); }};
    }
    // Buttons are found by caption because their objects are named after it. Null when nothing
    // bears the name, so a caller that dereferences at once counts on the name being there.
    GameObject* Child(MessagePanel& dialog, const std::string& name) {
        auto* found = dialog.transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
};

} // namespace

TEST_F(DialogTest, DialogWithoutButtonsShowsOnlyItsText) {
    // No list and an empty list must give the same dialog.
    const std::optional<std::vector<MessageButtonConfig>> cases[] = {std::nullopt,
                                                                     std::vector<MessageButtonConfig>{}};
    for (const auto& buttons : cases) {
        MessagePanel& dialog = factory.CreatePanel("Соединение потеряно", buttons);
        EXPECT_EQ(dialog.gameObject().Name(), "Dialog");
        EXPECT_EQ(dialog.Text(), "Соединение потеряно");
        EXPECT_TRUE(dialog.ButtonCaptions().empty());
        EXPECT_TRUE(dialog.gameObject()
                        .GetComponentsInChildren<TuvraClient::UI::MessageDialog::MessageDialogButton>()
                        .empty());
    }
}

TEST_F(DialogTest, ButtonsFollowTheArrayOrderAndAreNamedByTheirCaptions) {
    MessagePanel& dialog =
        factory.CreatePanel("<color=red>Выйти?</color>", std::vector{Recording("Да"), Recording("Нет")});
    // The text is kept as given, so its tags take effect.
    EXPECT_EQ(dialog.Label->Text(), "<color=red>Выйти?</color>");
    EXPECT_EQ(dialog.ButtonCaptions(), (std::vector<std::string>{"Да", "Нет"}));
    GameObject* yes = Child(dialog, "Да");
    GameObject* no = Child(dialog, "Нет");
    // Both must exist before their positions are compared, or the lines below would dereference
    // null.
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_LT(yes->transform().SiblingIndex(), no->transform().SiblingIndex());
    // Laid out at once in one row, left to right.
    const auto yesRect = UiTests::RectTransform::Of(*yes)->Rect();
    const auto noRect = UiTests::RectTransform::Of(*no)->Rect();
    // Same height, and the first button's right edge lies strictly left of the second's left edge,
    // so the two neither overlap nor touch.
    EXPECT_FLOAT_EQ(yesRect.Y, noRect.Y);
    EXPECT_LT(yesRect.X + yesRect.Width, noRect.X);
}

// Four buttons do not fit the window's own width: it grows, and every button lies inside it.
TEST_F(DialogTest, AWindowGrowsToHoldARowOfButtonsWiderThanItself) {
    // Two buttons are the ordinary case, four the one that forces the window wider; both must meet
    // the same bounds.
    for (const std::size_t count : {std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(count);
        std::vector<MessageButtonConfig> buttons;
        for (std::size_t i = 0; i < count; ++i) {
            buttons.push_back(Recording("Кнопка " + std::to_string(i)));
        }
        MessagePanel& dialog = factory.CreatePanel("Телепорт", buttons);
        const auto window = UiTests::RectTransform::Of(*Child(dialog, "Window"))->Rect();
        // The configured width is a minimum. Default settings can be used for comparison because
        // maker was built without any of its own.
        EXPECT_GE(window.Width, MessageFactory::Settings{}.WindowSize.x);
        for (std::size_t i = 0; i < count; ++i) {
            const auto button =
                UiTests::RectTransform::Of(*Child(dialog, "Кнопка " + std::to_string(i)))->Rect();
            EXPECT_GE(button.X, window.X);
            EXPECT_LE(button.X + button.Width, window.X + window.Width);
        }
        // Takes this round's dialog down before the next one is built.
        dialog.Dispose();
    }
}

// The screen the dialog stretches over changes size while it is up (a window made fullscreen, another
// interface scale): its buttons stay along the bottom of its window.
TEST_F(DialogTest, ButtonsKeepToTheWindowWhenTheScreenChangesSize) {
    MessagePanel& dialog = factory.CreatePanel("Выйти?", std::vector{Recording("Да"), Recording("Нет")});
    // The second size keeps the first one's shape (16:9), the third is narrower (5:4), and the
    // last returns to the start, so an offset that piled up over the changes would show.
    for (const Platform::Scene::Vector2 screen :
         {Platform::Scene::Vector2{1920, 1080}, {2560, 1440}, {1280, 1024}, {1920, 1080}}) {
        canvas.SetWindowSize(screen);
        // A frame of zero length lets the layout follow the new size without any time passing.
        scene.RunFrame(0.0f);
        const auto window = UiTests::RectTransform::Of(*Child(dialog, "Window"))->Rect();
        const auto yes = UiTests::RectTransform::Of(*Child(dialog, "Да"))->Rect();
        // Y is the lower edge, so the button stands one spacing above the window's bottom whatever
        // the screen size.
        EXPECT_FLOAT_EQ(yes.Y, window.Y + MessageFactory::Settings{}.ButtonSpacing)
            << screen.x << " x " << screen.y;
        EXPECT_GE(yes.X, window.X);
    }
}

TEST_F(DialogTest, PressingAButtonRunsItsActionAndLeavesTheDialogUp) {
    MessagePanel& dialog = factory.CreatePanel("?", std::vector{Recording("OK"), Recording("Отмена")});
    // Clicked against the array order, so the list must follow the clicks and not the layout.
    ClickOn(*Child(dialog, "Отмена"));
    ClickOn(*Child(dialog, "OK"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Отмена", "OK"}));
    // A removal put off to the end of the frame would have happened by the check below.
    scene.RunFrame(0.0f);
    EXPECT_EQ(maker.LivePanels(), (std::vector<MessagePanel*>{&dialog}));
}

TEST_F(DialogTest, ActionThatDisposesClosesTheDialog) {
    // Declared before the dialog is made because the button's action captures it by reference. It
    // is still empty while Create runs and is read only when OK is pressed.
    std::shared_ptr<TuvraClient::UI::MessageDialog::IMessageDialog> handle;
    handle = factory.Create("Ошибка входа", {{"OK", [&handle] { handle->Dispose(); }}});
    scene.RunFrame(0.0f);
    ClickOn(scene.Find("Dialog")->transform().Find("OK")->gameObject());
    // Gone from the list at once, from the scene at the end of the frame.
    EXPECT_TRUE(maker.LiveDialogs().empty());
    scene.RunFrame(0.0f);
    EXPECT_EQ(scene.Find("Dialog"), nullptr);
    // Disposing again, through the handle, once the dialog is gone, is harmless.
    handle->Dispose();
    handle->Dispose();
}

TEST_F(DialogTest, LiveDialogsAreListedOldestFirst) {
    auto first = factory.Create("first", {Recording("A")});
    auto second = factory.Create("second", {Recording("B"), Recording("C")});
    auto third = factory.Create("third", {});
    // Removes the middle one, so the remaining two must close up without changing their order.
    second->Dispose();
    const auto live = maker.LiveDialogs();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].Text, "first");
    EXPECT_EQ(live[0].Buttons, (std::vector<std::string>{"A"}));
    EXPECT_EQ(live[1].Text, "third");
    EXPECT_TRUE(live[1].Buttons.empty());
}

TEST_F(DialogTest, DialogCatchesPressesMeantForWhatLiesBehindIt) {
    int behind = 0;
    GameObject& underneath = Place("Behind", {100, 100, 200, 100});
    underneath.AddComponent<Platform::UI::Button>().OnClick.Subscribe([&behind] { ++behind; });
    // A first click proves that the button works and is hit at this place; only then does an
    // unchanged count mean that the dialog caught the press.
    ClickOn(underneath);
    ASSERT_EQ(behind, 1);

    // The returned handle is dropped, yet the dialog stays up and blocks the next click: its life
    // doesn't hang on the handle.
    factory.Create("modal", {Recording("OK")});
    ClickOn(underneath);
    EXPECT_EQ(behind, 1);
    // The press isn't passed on to the dialog's own button either.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(DialogTest, ButtonWithoutAnActionDoesNothingWhenPressed) {
    // A null action must be tolerated on press, and the dialog stays up as with any action that
    // doesn't dispose it.
    MessagePanel& dialog = factory.CreatePanel("?", std::vector<MessageButtonConfig>{{"OK", nullptr}});
    scene.RunFrame(0.0f);
    ClickOn(*Child(dialog, "OK"));
    EXPECT_EQ(maker.LivePanels().size(), 1u);
}

// The keyboard on a dialog over another: Tab walks its buttons only, Enter presses the first and
// Escape the last.
TEST_F(DialogTest, EnterPressesTheFirstButtonAndEscapeTheLast) {
    // The lower dialog is there to be ignored: its caption must turn up neither among the presses
    // nor in the Tab walk.
    factory.CreatePanel("Под ним", std::vector{Recording("Ниже")});
    factory.CreatePanel("Выйти?", std::vector{Recording("Да"), Recording("Отмена"), Recording("Закрыть")});
    // The recording actions don't dispose the dialog, so it is still up for Escape and for the Tab
    // steps after it.
    Key(Platform::Input::Key::Enter);
    Key(Platform::Input::Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Да", "Закрыть"}));

    std::vector<std::string> walked;
    // Four steps over three buttons: the first Tab lands on the first button and the fourth wraps
    // round to it again.
    for (int step = 0; step < 4; ++step) {
        Key(Platform::Input::Key::Tab);
        walked.push_back(events.Selected()->gameObject().Name());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Да", "Отмена", "Закрыть", "Да"}));
}
