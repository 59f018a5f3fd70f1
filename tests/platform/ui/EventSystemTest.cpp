/*
 * Checks which widget gets the pointer, wheel, key and text input of a frame, on a canvas of 1920
 * x 1080 units with y pointing up. The tests put input into the shared `input` object, `events`
 * hands it to the widgets, and callbacks or widget state show who received it. Buttons from
 * MakeButton count into one map, so a test sees both who was clicked and who was not. The scroll
 * view tests reuse that fixture and add a clipped list of clickable rows. Positions are canvas
 * units, except where the last test gives `input` raw window pixels.
 */
#include "platform/ui/EventSystem.h"

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace Platform::UI;
using Platform::Input::Key;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;

namespace {

// GoogleTest builds a new fixture object for each test, so the counts, the scene and the selection
// never carry over from one test to the next.
class EventSystemTest : public UiTests::UiFixture, public ::testing::Test {
protected:
    std::map<std::string, int> clicks;

    // The rect is in canvas units even under a parent: a child at (150, 150) inside a parent at
    // (100, 100) is hit at (160, 160), not at (260, 260). Where rects overlap, the order of the
    // calls matters, because a later sibling is drawn over an earlier one.
    Button& MakeButton(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        Button& button = Place(name, rect, parent).AddComponent<Button>();
        // The name is captured by value because the handler runs long after this call's argument
        // is gone.
        button.OnClick.Subscribe([this, name] { ++clicks[name]; });
        return button;
    }
    // Looking a name up with [] adds it with a count of 0. A test that checks clicks.size() must
    // therefore not call this first.
    int Clicks(const std::string& name) { return clicks[name]; }
};

} // namespace

TEST_F(EventSystemTest, AClickGoesToTheTopmostWidgetInDrawingOrder) {
    MakeButton("A", {100, 100, 200, 200});
    Button& b = MakeButton("B", {200, 200, 200, 200});
    // A covers 100..300 and B covers 200..400 on both axes, so (250, 250) lies in both.
    Click({250, 250});
    EXPECT_EQ(Clicks("A"), 0);
    EXPECT_EQ(Clicks("B"), 1);

    // Moving B below A puts A on top.
    b.transform().SetAsFirstSibling();
    Click({250, 250});
    EXPECT_EQ(Clicks("A"), 1);
    EXPECT_EQ(Clicks("B"), 1);

    // Only A covers this point, whatever the order.
    Click({120, 120});
    EXPECT_EQ(Clicks("A"), 2);
}

TEST_F(EventSystemTest, AChildIsOverItsParentAndAPictureOnAButtonPassesTheClickUp) {
    Button& parent = MakeButton("Parent", {100, 100, 400, 400});
    MakeButton("Child", {150, 150, 100, 100}, &parent.gameObject());
    GameObject& icon = Place("Icon", {300, 300, 50, 50}, &parent.gameObject());
    icon.AddComponent<Image>();
    // The first point lies in Child, the second in Icon, which has no click handler of its own.
    // Parent ends at 1, not 2: it gets the click the icon passes up, but not the one Child has
    // already taken.
    Click({160, 160});
    Click({310, 310});
    EXPECT_EQ(Clicks("Child"), 1);
    EXPECT_EQ(Clicks("Parent"), 1);
}

TEST_F(EventSystemTest, ANonInteractableWidgetGetsNoClickAndStillCoversWhatIsBehind) {
    MakeButton("Behind", {100, 100, 300, 300});
    Button& front = MakeButton("Front", {100, 100, 300, 300});
    front.SetInteractable(false);
    // The disabled front button still stops the click, so neither button counts it and nothing
    // becomes selected.
    Click({200, 200});
    EXPECT_EQ(Clicks("Front"), 0);
    EXPECT_EQ(Clicks("Behind"), 0);
    EXPECT_FALSE(events.HasSelection());

    // Hidden, it is no longer hit at all.
    front.gameObject().SetActive(false);
    Click({200, 200});
    EXPECT_EQ(Clicks("Behind"), 1);
}

TEST_F(EventSystemTest, PressOnOneWidgetAndReleaseOnAnotherIsNoClick) {
    MakeButton("A", {100, 100, 100, 100});
    MakeButton("B", {300, 100, 100, 100});
    // A click needs press and release on the same widget, so neither the button pressed nor the
    // one under the release counts.
    Down({150, 150});
    MoveTo({350, 150});
    Up({350, 150});
    EXPECT_EQ(Clicks("A"), 0);
    EXPECT_EQ(Clicks("B"), 0);

    // Wandering off and coming back before the release still clicks.
    Down({150, 150});
    MoveTo({350, 150});
    MoveTo({160, 150});
    Up({160, 150});
    EXPECT_EQ(Clicks("A"), 1);
}

TEST_F(EventSystemTest, KnowsWhetherThePointerIsOverUI) {
    MakeButton("Button", {100, 100, 100, 100});
    Place("Picture", {300, 100, 100, 100}).AddComponent<Image>();
    Place("Label", {500, 100, 100, 100}).AddComponent<RichText>().SetText("not a target");
    Image& ignored = Place("Ignored picture", {700, 100, 100, 100}).AddComponent<Image>();
    ignored.SetRaycastTarget(false);

    // Button and plain picture are targets. Text is not, nor is a picture with its raycast target
    // switched off, and the last point has no widget at all.
    const std::vector<std::pair<Vector2, bool>> points = {{{150, 150}, true},
                                                          {{350, 150}, true},
                                                          {{550, 150}, false},
                                                          {{750, 150}, false},
                                                          {{1500, 900}, false}};
    for (const auto& [point, over] : points) {
        Hover(point);
        EXPECT_EQ(events.IsPointerOverUI(), over) << point.x << ", " << point.y;
    }
    // Raycast takes a window position, hence the conversion through Screen().
    EXPECT_EQ(events.Raycast(Screen({150, 150})).Object->Name(), "Button");
}

TEST_F(EventSystemTest, AnInputFieldKeepsTheSelectionUntilAPressOnEmptySpace) {
    InputField& field = Place("Field", {100, 100, 400, 60}).AddComponent<InputField>();
    std::vector<std::string> ended;
    field.OnEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });

    Click({200, 130});
    EXPECT_TRUE(events.HasSelection());
    EXPECT_EQ(events.Selected(), &field);
    EXPECT_TRUE(field.IsFocused());
    // Hovering over empty space after typing must not end the edit; only the press there does.
    Type("hello");
    Hover({1000, 800});
    EXPECT_TRUE(events.HasSelection());

    Click({1000, 800});
    EXPECT_FALSE(events.HasSelection());
    EXPECT_FALSE(field.IsFocused());
    // The edit ends once, with the final text. Text typed afterwards has no receiver, so the field
    // keeps its value.
    EXPECT_EQ(ended, std::vector<std::string>{"hello"});
    Type("ignored");
    EXPECT_EQ(field.Text(), "hello");
}

TEST_F(EventSystemTest, APressedButtonIsSelectedUntilSomethingElseIsPressed) {
    MakeButton("A", {100, 100, 100, 100});
    Button& b = MakeButton("B", {300, 100, 100, 100});
    Click({150, 150});
    EXPECT_TRUE(events.HasSelection());
    Click({350, 150});
    EXPECT_EQ(events.Selected(), &b);
    // A selected widget that goes away is no selection.
    b.gameObject().SetActive(false);
    EXPECT_FALSE(events.HasSelection());
}

TEST_F(EventSystemTest, TypedTextBackspaceAndEnterGoToTheFocusedField) {
    InputField& field = Place("Field", {100, 100, 400, 60}).AddComponent<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    field.OnValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    field.OnEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });
    Click({200, 130});

    // Everything of one frame, in the order it happened.
    input.BeginFrame();
    // Text and keys share one queue here: if all text were applied before the keys, the Backspace
    // would remove the last typed letter instead of the b.
    input.TypeText("ab");
    input.KeyDown(Key::Backspace);
    input.TypeText("cд");
    events.Process();
    EXPECT_EQ(field.Text(), "acд");
    // Backspace removes a whole character: the Cyrillic letter takes two bytes in UTF-8, and both
    // must go.
    Key(Key::Backspace);
    EXPECT_EQ(field.Text(), "ac");
    // One change is reported for each piece of text or Backspace, not one for each frame or
    // letter. The extra parentheses keep the macro from splitting its argument at the commas
    // inside the braces.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a", "acд", "ac"}));

    // Enter ends the edit and drops the selection too, so the x that follows goes nowhere.
    Key(Key::Enter);
    EXPECT_EQ(ended, std::vector<std::string>{"ac"});
    EXPECT_FALSE(events.HasSelection());
    Type("x");
    EXPECT_EQ(field.Text(), "ac");
}

TEST_F(EventSystemTest, AToggleFlipsOnEachClick) {
    Toggle& toggle = Place("Toggle", {100, 100, 50, 50}).AddComponent<Toggle>();
    std::vector<bool> states;
    toggle.OnValueChanged.Subscribe([&](bool on) { states.push_back(on); });
    Click({120, 120});
    Click({120, 120});
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, ADropdownOpensOnAClickAndAClickOnAnItemChoosesIt) {
    Dropdown& dropdown = Place("Dropdown", {100, 800, 300, 50}).AddComponent<Dropdown>();
    dropdown.SetOptions({{"Chat", {}}, {"Anna", Picture::Named("web")}, {"Boris", {}}});
    std::vector<int> chosen;
    dropdown.OnValueChanged.Subscribe([&](int value) { chosen.push_back(value); });
    // A button under where the list hangs, made later, so drawn over the drop-down's own area.
    MakeButton("Below", {100, 600, 300, 200});

    Click({200, 825});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list hangs down from the box's lower edge at 800 in steps of 50: item 0 starts at 750,
    // item 1 at 700 and item 2 at 650.
    EXPECT_TRUE((dropdown.ItemRect(2) == Rect{100, 650, 300, 50}));
    Hover({200, 675});
    EXPECT_TRUE(events.IsPointerOverUI());
    // The hit names the item as well, although the button made later covers the same point; the
    // open list goes first.
    EXPECT_EQ(events.Raycast(Screen({200, 675})).Item, 2);

    Click({200, 675});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(Clicks("Below"), 0);
}

// Near the bottom of the screen the list hangs above, its first item at the top, and is hit there.
TEST_F(EventSystemTest, ADropdownThatOpensUpwardListsItsItemsAboveItself) {
    Dropdown& dropdown = Place("Dropdown", {100, 50, 300, 50}).AddComponent<Dropdown>();
    dropdown.SetOpensUpward(true);
    dropdown.SetOptions({{"Chat", {}}, {"Anna", {}}, {"Boris", {}}});
    // The box ends at y 100 and three items of 50 stack above it up to 250. Item 0 is the highest
    // (200..250) and item 2 touches the box (100..150).
    Click({200, 75});
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_TRUE((dropdown.ItemRect(0) == Rect{100, 200, 300, 50}));
    EXPECT_TRUE((dropdown.ItemRect(2) == Rect{100, 100, 300, 50}));
    Click({200, 225});
    EXPECT_EQ(dropdown.Value(), 0);
    Click({200, 75});
    Click({200, 125});
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(EventSystemTest, APressOutsideAnOpenListOnlyClosesIt) {
    Dropdown& dropdown = Place("Dropdown", {100, 800, 300, 50}).AddComponent<Dropdown>();
    dropdown.SetOptions({{"one", {}}, {"two", {}}});
    MakeButton("Elsewhere", {1000, 100, 100, 100});
    Click({200, 825});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The press that closes the list is used up by it, so the button underneath gets only the next
    // click, and the value stays as it was.
    Click({1050, 150});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(Clicks("Elsewhere"), 0);
    EXPECT_EQ(dropdown.Value(), 0);
    Click({1050, 150});
    EXPECT_EQ(Clicks("Elsewhere"), 1);
}

TEST_F(EventSystemTest, ASliderTakesTheValueUnderThePointerAndFollowsADrag) {
    Slider& slider = Place("Slider", {100, 100, 400, 40}).AddComponent<Slider>();
    slider.SetRange(0, 100);
    // The track runs from x 100 to 500, so x 200 gives (200 - 100) / 400 of the range, which is
    // 25, and x 400 gives 75.
    Down({200, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 25);
    MoveTo({400, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 75);
    // The drag holds on to the slider even off its rect, and the value stops at the end of the
    // range.
    MoveTo({900, 500});
    EXPECT_FLOAT_EQ(slider.Value(), 100);
    Up({900, 500});
    slider.SetInteractable(false);
    // Were the slider still interactable, a press at its left edge would set the value to 0.
    Down({100, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 100);
}

namespace {

// A scroll view of 400 x 300 at (100, 100) with a background, holding ten rows of 100 (1000 high).
class ScrollViewTest : public EventSystemTest {
protected:
    // Members are initialised in the order they are declared: `scroll` and `content` both use
    // `view`, so it has to stay first.
    GameObject& view = Place("View", {100, 100, 400, 300});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform& content = *RectTransform::Of(RectTransform::CreateObject(scene, "Content", &view));

    void SetUp() override {
        view.AddComponent<Image>();
        // Anchored to the view's top edge with the pivot at its own top, the content hangs down
        // from there at the view's full width. With 1000 units in a view of 300, 700 remain to
        // scroll.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        scroll.SetContent(&content);
        for (int row = 0; row < 10; ++row) {
            GameObject& object =
                RectTransform::CreateObject(scene, "Row" + std::to_string(row), &content.gameObject());
            RectTransform& layout = *RectTransform::Of(object);
            layout.SetAnchors({0, 1}, {1, 1});
            layout.SetPivot({0.5f, 1});
            // Each row starts 100 lower than the one before. Unscrolled, Row0 covers y 300..400
            // and Row3 covers 0..100, just below the view.
            layout.SetAnchoredPosition({0, -100.0f * static_cast<float>(row)});
            layout.SetSizeDelta({0, 100});
            const std::string name = "Row" + std::to_string(row);
            object.AddComponent<Button>().OnClick.Subscribe([this, name] { ++clicks[name]; });
        }
    }
};

} // namespace

TEST_F(ScrollViewTest, TheArrowKeysScrollTheViewUnderThePointerOrTheFrontPanelsList) {
    // One key press moves the list by 50 of its 700 hidden units. Position 1 is the top, so
    // scrolling down lowers the value.
    const float notch = 50.0f / 700.0f;
    Hover({300, 250});
    Key(Key::Down);
    Key(Key::Down);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 2.0f * notch, 1e-5f);
    Key(Key::Up);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - notch, 1e-5f);

    // Away from the view, the keys reach it only as the list of the panel in front.
    Hover({1500, 900});
    Key(Key::Down);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - notch, 1e-5f);
    // The scope makes the view the panel in front, and the same key that did nothing a moment ago
    // now scrolls it.
    view.AddComponent<FocusScope>();
    Key(Key::Down);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 2.0f * notch, 1e-5f);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportAreNotHit) {
    // Row 3 hangs below the viewport (y 0..100 is under the view's bottom edge at 100).
    Hover({300, 50});
    EXPECT_FALSE(events.IsPointerOverUI());
    Click({300, 350});
    EXPECT_EQ(Clicks("Row0"), 1);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderThePointer) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    // Two wheel notches move the list by 100 units; the same turn with the pointer outside the
    // view changes nothing.
    Wheel({300, 250}, -2.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 100.0f / 700.0f, 1e-5f);
    Wheel({1500, 900}, -2.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 100.0f / 700.0f, 1e-5f);
}

TEST_F(ScrollViewTest, DraggingARowScrollsTheListAndClicksNothing) {
    Down({300, 250});
    MoveTo({300, 300});
    MoveTo({300, 400});
    Up({300, 400});
    // The map is still empty because no handler has run and Clicks() was not called.
    EXPECT_EQ(clicks.size(), 0u);
    // The content followed the pointer up by 150 units: the move that passed the threshold counts too.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 150.0f / 700.0f, 1e-5f);

    // A small wobble stays a click.
    Down({300, 300});
    MoveTo({303, 304});
    Up({303, 304});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, RunsInTheInputPhaseOfEachFrameAfterTheInputReporter) {
    MakeButton("Button", {100, 100, 100, 100});
    bool press = true;
    // The reporter's hook is added before AttachToFrames(), so each frame's input is there when
    // the events are processed. The first frame presses and the second releases, which completes
    // the click.
    scene.AddFrameHook(Platform::Scene::FramePhase::Input, [&] {
        input.BeginFrame();
        press ? input.PointerDown(Screen({150, 150})) : input.PointerUp(Screen({150, 150}));
        press = !press;
    });
    events.AttachToFrames();
    scene.RunFrame(0.02f);
    EXPECT_TRUE(events.IsPointerOverUI());
    scene.RunFrame(0.02f);
    EXPECT_EQ(Clicks("Button"), 1);
}

TEST_F(EventSystemTest, ScreenPositionsAreScaledByTheCanvas) {
    MakeButton("Centre", {910, 490, 100, 100});
    // Half the reference size gives a scale of 0.5, so pixel (480, 270) is canvas point (960,
    // 540), inside the button. Press and release within one frame still make a click.
    canvas.SetWindowSize({960, 540});
    input.BeginFrame();
    input.PointerDown({480, 270});
    input.PointerUp({480, 270});
    events.Process();
    EXPECT_EQ(Clicks("Centre"), 1);
}
