/*
 * Checks the values that widgets keep and the notifications they raise. The tests put a widget on
 * the fixture's canvas and call its methods directly, without sending input through the event
 * system. Where notifications matter, a subscriber records them in a local variable, and the test
 * compares that record with the calls that should have changed something. The scroll tests add a
 * viewport with taller content and check positions as both normalised values and canvas
 * rectangles. Subscribers capture locals by reference, so events must be raised before the test
 * body returns.
 */
#include "UiTestSupport.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Platform::UI;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;

namespace {

class WidgetTest : public UiTests::UiFixture, public ::testing::Test {
protected:
    // A temporary T is built just to read its type name for the object, so T must be
    // default-constructible outside a scene. The template keyword is needed because the call
    // depends on T, and the parser would otherwise read the bracket after AddComponent as
    // less-than.
    template <typename T> T& Make(const Rect& rect = {100, 100, 400, 50}) {
        return Place(T().TypeName(), rect).template AddComponent<T>();
    }
};

} // namespace

TEST_F(WidgetTest, InputFieldEditsAtTheCaretByCodePoint) {
    InputField& field = Make<InputField>();
    field.SetText("мир");
    field.Activate();
    // Activating puts the caret at the end, and it counts code points: 3, although the text is 6
    // bytes long.
    EXPECT_EQ(field.CaretPosition(), 3u);
    field.SetCaretPosition(0);
    field.ProcessInput("Hi, ");
    EXPECT_EQ(field.Text(), "Hi, мир");
    EXPECT_EQ(field.CaretPosition(), 4u);
    // A caret past the end is clamped to it, here 7, so the two backspaces take away the last two
    // letters.
    field.SetCaretPosition(99);
    field.ProcessInput("\b\b");
    EXPECT_EQ(field.Text(), "Hi, м");
    // Control characters other than Backspace and Enter are dropped.
    field.ProcessInput("\t!\x01");
    EXPECT_EQ(field.Text(), "Hi, м!");
}

// With a sprite sheet a smile goes as one; without, a tag is text like any other.
TEST_F(WidgetTest, InputFieldWithSpritesTakesASpriteTagAwayWhole) {
    for (const bool sprites : {true, false}) {
        InputField& field = Make<InputField>();
        if (sprites) {
            // A default-constructed sheet is enough to switch on whole-tag deletion.
            field.SetSprites(std::make_shared<InputField::SpriteSheet>());
        }
        field.SetText("да<sprite=7><sprite=12>");
        field.Activate();
        field.ProcessInput("\b");
        EXPECT_EQ(field.Text(), sprites ? "да<sprite=7>" : "да<sprite=7><sprite=12") << sprites;
        // With sprites, the first backspace takes the remaining 10-character tag and the second
        // takes one letter. Without them, the two remove the digits "2" and "1".
        field.ProcessInput("\b\b");
        EXPECT_EQ(field.Text(), sprites ? "д" : "да<sprite=7><sprite=") << sprites;
    }
}

// The limit counts code points, so four Cyrillic letters fit although they take eight bytes. Typed
// and assigned text are both cut at the limit, not refused as a whole.
TEST_F(WidgetTest, InputFieldHonoursItsCharacterLimit) {
    InputField& field = Make<InputField>();
    field.SetCharacterLimit(4);
    field.Activate();
    field.ProcessInput("абвгде");
    EXPECT_EQ(field.Text(), "абвг");
    field.SetText("123456");
    EXPECT_EQ(field.Text(), "1234");
}

TEST_F(WidgetTest, InputFieldNotifiesChangesButNotSilentSets) {
    InputField& field = Make<InputField>();
    std::vector<std::string> changes;
    field.OnValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    field.SetTextWithoutNotify("quiet");
    field.SetText("loud");
    // Setting the same text again is no change, and input to a field that was not activated is
    // ignored, so a single notification remains.
    field.SetText("loud");
    field.ProcessInput("not focused");
    EXPECT_EQ(changes, std::vector<std::string>{"loud"});
    EXPECT_EQ(field.Text(), "loud");
}

TEST_F(WidgetTest, PasswordFieldShowsOneStarPerCodePointAndCanBeUnmasked) {
    InputField& field = Make<InputField>();
    field.SetContentType(ContentType::Password);
    field.SetText("пароль12");
    EXPECT_EQ(field.DisplayText(), "********");
    EXPECT_EQ(field.Text(), "пароль12");

    // The count may rise by just one across both calls, so changing the content type must not add
    // a redraw of its own to the forced one.
    const auto redraws = field.RedrawCount();
    field.SetContentType(ContentType::Standard);
    field.ForceRedraw();
    EXPECT_EQ(field.DisplayText(), "пароль12");
    EXPECT_EQ(field.RedrawCount(), redraws + 1);
}

TEST_F(WidgetTest, InputFieldEndsItsEditOnceWhenDeactivatedOrDisabled) {
    InputField& field = Make<InputField>();
    int ended = 0;
    field.OnEndEdit.Subscribe([&](const std::string&) { ++ended; });
    field.Activate();
    field.Deactivate();
    // The edit is already over, so a second Deactivate raises nothing.
    field.Deactivate();
    EXPECT_EQ(ended, 1);
    field.Activate();
    // Switching off the object of a focused field ends the edit as well, and focus does not come
    // back when the object is switched on again.
    field.gameObject().SetActive(false);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(field.IsFocused());
    field.SetInteractable(false);
    field.gameObject().SetActive(true);
    field.Activate();
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(WidgetTest, DropdownSetsValuesWithAndWithoutNotifying) {
    Dropdown& dropdown = Make<Dropdown>();
    std::vector<int> changes;
    dropdown.OnValueChanged.Subscribe([&](int value) { changes.push_back(value); });
    dropdown.AddOption("Чат");
    // These become options 1 and 2, after "Чат" at 0.
    dropdown.AddOptions({{"Anna", Picture::Named("web")}, {"Boris", Picture::FromTexture(7)}});

    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.SelectedOption()->Picture, Picture::FromTexture(7));
    // The value is already 2, so this raises nothing. Setting 1 is a change, and 10 is clamped to
    // the last index, 2, which is another; hence the record of 1 and 2.
    dropdown.SetValue(2);
    dropdown.SetValue(1);
    dropdown.SetValue(10);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));

    // New options clamp the value silently; no options leave value 0.
    dropdown.SetOptions({{"only", {}}});
    EXPECT_EQ(dropdown.Value(), 0);
    dropdown.SetValueWithoutNotify(-5);
    EXPECT_EQ(dropdown.Value(), 0);
    dropdown.ClearOptions();
    // With no options there is nothing to point at, so callers must be ready for null.
    EXPECT_EQ(dropdown.SelectedOption(), nullptr);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(WidgetTest, DropdownChoosesOnlyExistingOptionsAndNeverOpensEmpty) {
    SceneTests::LogCapture log;
    Dropdown& dropdown = Make<Dropdown>();
    dropdown.Show();
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.SetOptions({{"a", {}}, {"b", {}}});
    dropdown.Show();
    // A choice out of range is logged and leaves the list open; a valid one sets the value and
    // closes it.
    dropdown.Choose(5);
    EXPECT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(log.Count("no option 5"), 1u);
    dropdown.Choose(1);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 1);
}

TEST_F(WidgetTest, SliderClampsAndNotifiesOnlyRealChanges) {
    SceneTests::LogCapture log;
    Slider& slider = Make<Slider>();
    std::vector<float> changes;
    slider.OnValueChanged.Subscribe([&](float value) { changes.push_back(value); });
    // The new range lifts the starting value to 2, which accounts for the first recorded change.
    // After that 50 becomes 10, the repeated 50 changes nothing, and -1 becomes 2.
    slider.SetRange(2.0f, 10.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
    slider.SetValue(50.0f);
    slider.SetValue(50.0f);
    slider.SetValue(-1.0f);
    // NaN compares unequal to everything, so a bare "has it changed" test would let it through; it
    // must neither be stored nor notify.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(changes, (std::vector<float>{2.0f, 10.0f, 2.0f}));

    // Halfway along 2 to 10 is 2 + 0.5 * 8 = 6.
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
    slider.SetWholeNumbers(true);
    slider.SetValue(7.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);

    slider.SetValueWithoutNotify(100.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    const std::size_t notified = changes.size();
    // A maximum below the minimum is refused and logged, and the old range of 2 to 10 stays in
    // force.
    slider.SetRange(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(slider.MinValue(), 2.0f);
    EXPECT_EQ(log.Count("range"), 1u);
    // Shrinking the range moves the value into it, with a notification.
    slider.SetRange(0.0f, 4.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
    EXPECT_EQ(changes.size(), notified + 1);
}

TEST_F(WidgetTest, ToggleCanBeSetWithoutRaising) {
    Toggle& toggle = Make<Toggle>();
    int raised = 0;
    toggle.OnValueChanged.Subscribe([&](bool) { ++raised; });
    toggle.SetIsOnWithoutNotify(true);
    // The toggle is already on after the silent set, so this is no change and raises nothing.
    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(raised, 0);
    toggle.SetIsOn(false);
    EXPECT_EQ(raised, 1);
}

TEST_F(WidgetTest, ImageFillAmountStaysBetweenZeroAndOne) {
    Image& image = Make<Image>();
    // NaN needs a case of its own, because comparisons with it are false and a plain clamp can
    // hand it back unchanged. The fill amount becomes 0 instead.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.FillAmount(), kept) << given;
    }
}

namespace {

// A viewport of 400 x 300 at (100, 100) and a content stretched across it, anchored at its top.
class ScrollPositionTest : public WidgetTest {
protected:
    ScrollRect& scroll = Make<ScrollRect>({100, 100, 400, 300});
    // Declared after scroll because its initialiser uses scroll as the parent, and members are
    // initialised in declaration order.
    RectTransform& content =
        *RectTransform::Of(RectTransform::CreateObject(scene, "Content", &scroll.gameObject()));

    void SetUp() override {
        // Both anchors lie on the top edge and span the full width, so a size delta of 0 across
        // means "as wide as the viewport" and 1000 is the height. With the pivot at the top,
        // height changes grow or shrink the content downwards.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        scroll.SetContent(&content);
    }
};

} // namespace

TEST_F(ScrollPositionTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content.Rect().Y, 100.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    // The content is 1000 high in a 300 viewport, leaving 700 to scroll. Half of that lifts its
    // top edge 350 above the viewport's top at 400.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.Rect().Max().y, 400.0f + 350.0f);
    scroll.SetNormalizedPosition({0.0f, 7.0f});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(content.Rect().Max().y, 400.0f);
}

TEST_F(ScrollPositionTest, WheelAndDragStayWithinTheContent) {
    std::vector<Vector2> moves;
    scroll.OnValueChanged.Subscribe([&](Vector2 position) { moves.push_back(position); });
    scroll.Scroll(1.0f);
    EXPECT_TRUE(moves.empty()) << "already at the top";
    // One notch down moves 50 of the 700 units, from 1 to about 0.9286.
    scroll.Scroll(-1.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 50.0f / 700.0f, 1e-5f);
    // A drag far beyond the end stops at the bottom. It and the wheel notch are the two recorded
    // moves, since the sideways drag below changes nothing.
    scroll.DragBy({0.0f, 5000.0f});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    // Horizontal movement is off: the content keeps its x.
    scroll.DragBy({-80.0f, 0.0f});
    EXPECT_FLOAT_EQ(content.Rect().X, 100.0f);
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(ScrollPositionTest, ContentThatFitsSitsAtTheTopAndStaysInBoundsAfterLayoutChanges) {
    scroll.SetVerticalNormalizedPosition(0.0f);
    content.SetHeight(200.0f);
    // The height was changed without telling the scroll rect, so it is the frame that brings the
    // content back into bounds. Content shorter than the viewport is pinned to the top and reports
    // 1, whatever position is set.
    scene.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(content.Rect().Max().y, 400.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content.Rect().Max().y, 400.0f);
}
