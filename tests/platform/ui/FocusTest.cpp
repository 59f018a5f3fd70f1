/*
 * Checks keyboard focus: the order in which Tab visits the controls of a panel, and which button
 * Enter or Escape presses. A FocusScope marks a panel and holds its default and cancel buttons,
 * FocusOrder finds the front scope and sorts its controls, and the event system applies the keys.
 * The fixture lays out one form, and its buttons append their names to a shared list, so the tests
 * check the order of presses as well as their number. Two tests at the end need no fixture and
 * call FocusOrder::Step and InputField directly.
 */
#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform::UI;
using Platform::Input::Key;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;

namespace {

// A panel laid out like a login form: two fields, a button beside the second, a row of two buttons
// below listed right before left, and what Tab must pass over: a pointer-only key, a disabled field
// and a toggle.
class FocusTest : public UiTests::UiFixture, public ::testing::Test {
protected:
    // The order of these members matters: the controls below are placed inside the panel while the
    // fixture is being constructed, so the panel must be declared before them.
    GameObject& panelObject = Place("Panel", {0, 0, 1920, 1080});
    FocusScope& scope = panelObject.AddComponent<FocusScope>();
    std::vector<std::string> pressed;

    InputField& login = Field("Login", {700, 800, 500, 70});
    InputField& password = Field("Password", {700, 700, 500, 70});
    // Shorter than the field and a little lower: still the same row.
    Button& show = MakeButton("Show", {1220, 705, 150, 60});
    // Made before Left but placed to its right, so an order that followed creation instead of
    // position would fail the tests.
    Button& right = MakeButton("Right", {1000, 400, 200, 70});
    Button& left = MakeButton("Left", {700, 400, 200, 70});
    Button& key = MakeButton("Key", {700, 550, 100, 100});
    InputField& disabled = Field("Disabled", {700, 300, 500, 70});
    Toggle& toggle = Place("Toggle", {700, 200, 300, 60}, &panelObject).AddComponent<Toggle>();

    // Runs once all the controls above exist. The toggle needs no setting here: it stays out of
    // the Tab order as it is.
    FocusTest() {
        key.SetTabStop(false);
        disabled.SetInteractable(false);
        scope.SetDefaultButton(&left);
    }

    // With no parent given the control goes into the panel, and so into its scope; a test with a
    // second scope passes that scope's object instead.
    InputField& Field(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        return Place(name, rect, parent ? parent : &panelObject).AddComponent<InputField>();
    }
    Button& MakeButton(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        Button& button = Place(name, rect, parent ? parent : &panelObject).AddComponent<Button>();
        button.OnClick.Subscribe([this, name] { pressed.push_back(name); });
        return button;
    }
    // Gives an empty string when nothing is selected, so a failed check prints a name instead of
    // following a null pointer.
    std::string SelectedName() const {
        const Selectable* selected = events.Selected();
        return selected != nullptr ? selected->gameObject().Name() : "";
    }
    std::vector<std::string> Names(const std::vector<Selectable*>& controls) const {
        std::vector<std::string> names;
        for (const Selectable* control : controls) {
            names.push_back(control->gameObject().Name());
        }
        return names;
    }
};

const std::vector<std::string> ReadingOrder{"Login", "Password", "Show", "Left", "Right"};

} // namespace

TEST_F(FocusTest, TheOrderReadsRowsTopToBottomAndLeftToRightSkippingWhatCannotTakeTheFocus) {
    EXPECT_EQ(Names(FocusOrder::Controls(scope)), ReadingOrder);

    // A hidden control leaves the order; one made interactable joins it in its place.
    show.gameObject().SetActive(false);
    // Disabled sits at y 300, below the row of Left and Right at 400, so it joins at the end.
    disabled.SetInteractable(true);
    EXPECT_EQ(Names(FocusOrder::Controls(scope)),
              (std::vector<std::string>{"Login", "Password", "Left", "Right", "Disabled"}));
}

TEST_F(FocusTest, TabAndShiftTabWalkTheOrderAndWrapAtBothEnds) {
    struct Step {
        bool Shift;
        std::string Expected;
    };
    // From nothing selected Tab starts at the first control and Shift+Tab at the last.
    const std::vector<Step> steps{{false, "Login"}, {false, "Password"}, {false, "Show"}, {false, "Left"},
                                  {false, "Right"}, {false, "Login"},    {true, "Right"}, {true, "Left"}};
    for (const Step& step : steps) {
        Key(Key::Tab, step.Shift);
        EXPECT_EQ(SelectedName(), step.Expected) << (step.Shift ? "Shift+Tab" : "Tab");
    }
    events.ClearSelection();
    Key(Key::Tab, true);
    EXPECT_EQ(SelectedName(), "Right");
}

TEST_F(FocusTest, TabFromAFieldEndsItsEditAndTypingGoesToTheNextField) {
    std::vector<std::string> ended;
    login.OnEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });
    Click(Vector2(750, 830));
    Type("hero");
    // Tab ends the first field's edit, reporting its text once, and focuses the next field at
    // once, so typing goes on without a click.
    Key(Key::Tab);
    Type("secret");
    EXPECT_EQ(login.Text(), "hero");
    EXPECT_EQ(password.Text(), "secret");
    EXPECT_FALSE(login.IsFocused());
    EXPECT_TRUE(password.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"hero"});
}

TEST_F(FocusTest, KeyboardFocusIsMarkedOnlyWhileTabHasTheControl) {
    // Three presses pass Login and Password and stop at Show.
    Key(Key::Tab);
    Key(Key::Tab);
    Key(Key::Tab);
    EXPECT_TRUE(show.HasKeyboardFocus());
    Key(Key::Tab);
    EXPECT_FALSE(show.HasKeyboardFocus());
    EXPECT_TRUE(left.HasKeyboardFocus());

    // A press selects a button too, but that is not keyboard focus.
    Click(Vector2(1100, 430));
    EXPECT_EQ(SelectedName(), "Right");
    EXPECT_FALSE(right.HasKeyboardFocus());
    EXPECT_FALSE(left.HasKeyboardFocus());
}

TEST_F(FocusTest, EnterInAFieldEndsTheEditAndPressesTheDefaultButtonOnce) {
    Click(Vector2(750, 730));
    Type("secret");
    Key(Key::Enter);
    // One Enter does two things, ending the edit and pressing the default button, and the single
    // entry shows that the button is not pressed twice.
    EXPECT_EQ(pressed, std::vector<std::string>{"Left"});
    EXPECT_FALSE(password.IsFocused());
    EXPECT_FALSE(events.HasSelection());
    EXPECT_EQ(password.Text(), "secret") << "Enter types nothing";
}

TEST_F(FocusTest, EnterOutsideAFieldPressesTheTabbedButtonOrTheDefaultButNotAClickedOne) {
    Key(Key::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"Left"}) << "nothing selected: the default button";

    // With nothing selected Shift+Tab goes to the last control, Right. Enter then presses that
    // button and not the default one.
    Key(Key::Tab, true);
    Key(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Right"})) << "the button Tab reached";

    pressed.clear();
    // The point lies in Show. After a click Enter neither repeats that button nor falls back to
    // the default, so the list keeps its one entry.
    Click(Vector2(1250, 735));
    Key(Key::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"Show"}) << "the click alone; Enter does not repeat it";
}

TEST_F(FocusTest, TheFrontScopeTakesTabAndEnterAndGivesThemBackWhenItCloses) {
    GameObject& dialog = Place("Dialog", {600, 200, 700, 300});
    auto& dialogScope = dialog.AddComponent<FocusScope>();
    Button& yes = MakeButton("Yes", {650, 250, 200, 70}, &dialog);
    MakeButton("No", {1000, 250, 200, 70}, &dialog);
    dialogScope.SetDefaultButton(&yes);

    EXPECT_EQ(FocusOrder::FrontScope(scene), &dialogScope);
    // Tab stays inside the dialog: Yes, No, then Yes again, never reaching the panel behind.
    Key(Key::Tab);
    Key(Key::Tab);
    Key(Key::Tab);
    EXPECT_EQ(SelectedName(), "Yes") << "two buttons, wrapping";
    // With the selection cleared, Enter has to use the default button, and it takes the dialog's,
    // not the panel's.
    events.ClearSelection();
    Key(Key::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"Yes"});

    dialog.SetActive(false);
    EXPECT_EQ(FocusOrder::FrontScope(scene), &scope);
    Key(Key::Tab);
    EXPECT_EQ(SelectedName(), "Login");
}

TEST_F(FocusTest, WithNoScopeTabAndEnterDoNothing) {
    // Hiding the panel takes its scope away with it, so Tab has no order to walk and Enter no
    // default button.
    panelObject.SetActive(false);
    Key(Key::Tab);
    Key(Key::Enter);
    EXPECT_FALSE(events.HasSelection());
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, EscapePressesTheCancelButtonOfTheFrontScopeOrOfTheNearestAroundIt) {
    Key(Key::Escape);
    EXPECT_TRUE(pressed.empty()) << "no cancel button anywhere";
    EXPECT_FALSE(events.HandledBackKey());

    Button& close = MakeButton("Close", {1700, 1000, 200, 70});
    scope.SetCancelButton(&close);
    // A pop-up inside the panel with no back button of its own: Escape closes the panel.
    GameObject& popup = Place("Popup", {600, 200, 700, 300}, &panelObject);
    auto& popupScope = popup.AddComponent<FocusScope>();
    // The front scope has no cancel button, so the search goes up to the scope around it.
    Key(Key::Escape);
    EXPECT_EQ(pressed, std::vector<std::string>{"Close"});
    EXPECT_TRUE(events.HandledBackKey());

    Button& back = MakeButton("Back", {650, 250, 200, 70}, &popup);
    popupScope.SetCancelButton(&back);
    // Now the pop-up's own button is found first. One entry is added, so the panel's Close is not
    // pressed as well.
    Key(Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Close", "Back"}));

    Key(Key::Tab);
    EXPECT_FALSE(events.HandledBackKey()) << "only for the frame of the key";
}

TEST(FocusOrderStep, EmptyOrderGivesNothing) {
    // With no controls there is nothing to wrap around to, in either direction.
    EXPECT_EQ(FocusOrder::Step({}, nullptr, false), nullptr);
    EXPECT_EQ(FocusOrder::Step({}, nullptr, true), nullptr);
}

TEST(InputFieldPlaceholder, ShownOnlyWhileTheTextIsEmpty) {
    Platform::Scene::Scene scene;
    auto& field = scene.CreateObject("Field").AddComponent<InputField>();
    EXPECT_FALSE(field.ShowsPlaceholder()) << "no placeholder set";
    field.SetPlaceholder("Логин");
    EXPECT_TRUE(field.ShowsPlaceholder());
    field.SetContentType(ContentType::Password);
    EXPECT_TRUE(field.ShowsPlaceholder()) << "a password field shows its hint, not asterisks";
    // The field is driven directly here, with no event system: Activate() starts the edit that a
    // click would start, and "\b" stands for Backspace.
    field.Activate();
    field.ProcessInput("a");
    EXPECT_FALSE(field.ShowsPlaceholder());
    field.ProcessInput("\b");
    EXPECT_TRUE(field.ShowsPlaceholder()) << "back once the text is erased";
    // Text set from code hides the placeholder just as typed text does.
    field.SetText("hero");
    EXPECT_FALSE(field.ShowsPlaceholder());
}
