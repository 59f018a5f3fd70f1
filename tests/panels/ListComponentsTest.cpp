/*
 * Tests a list row that takes its height from its text, a layout that stacks such rows downwards
 * inside a content rectangle, and a switch that flips an icon and reports its state. The list
 * tests build rows under one content object, hand weak references to the layout, then read
 * positions and sizes back from the rectangles. The switch tests press a button and compare the
 * reported states with the icon and tint on the image. Layout put off to the end of the frame
 * takes effect when the test runs a frame.
 */
#include "PanelTestSupport.h"
#include "panels/components/CustomListItem.h"
#include "panels/components/StackedListLayout.h"
#include "panels/components/UISwitch.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::Scene::Color;
using Platform::Scene::GameObject;
using Platform::UI::Picture;
using Platform::UI::RectTransform;
using TuvraClient::UI::Components::CustomListItem;
using TuvraClient::UI::Components::StackedListLayout;
using TuvraClient::UI::Components::UISwitch;

namespace {

class ListTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    // The height of 10 is a starting value that stacking must overwrite; the width of 600 is what
    // the rows inherit.
    GameObject& content = Place("Content", {0, 0, 600, 10});

    // A row hanging from the top of the content, as wide as it, with a label over the whole row.
    CustomListItem& Row(const std::string& text, float padding = CustomListItem::DefaultPadding) {
        GameObject& object = RectTransform::CreateObject(scene, "Row", &content);
        RectTransform& rect = *RectTransform::Of(object);
        // Both anchors lie on the parent's top edge and span its width. A width delta of 0
        // therefore makes the row 600 wide, and the row's height does not follow the content when
        // stacking resizes it.
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        // With the pivot on the top edge, an anchored y of 0 puts the row's top at the content's
        // top, and a negative y is the distance down from there. The expected positions below
        // depend on this.
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, 10.0f});
        GameObject& labelObject = RectTransform::CreateObject(scene, "Text", &object);
        RectTransform::Of(labelObject)->StretchToParent();
        auto& label = labelObject.AddComponent<Platform::UI::RichText>();
        label.SetText(text);
        auto& row = object.AddComponent<CustomListItem>();
        // The component is added before it knows its label, so the height may be measured only
        // after these assignments.
        row.Text = &label;
        row.Padding = padding;
        return row;
    }
    // Turns the rows into the weak handles the layout takes, in the same order, which becomes the
    // order from top to bottom.
    static StackedListLayout::Rows Handles(const std::vector<CustomListItem*>& rows) {
        StackedListLayout::Rows handles;
        for (CustomListItem* row : rows) {
            handles.push_back(Platform::Scene::MakeWeak(*row));
        }
        return handles;
    }
};

} // namespace

TEST_F(ListTest, RowIsAsHighAsItsTextPlusPadding) {
    struct Case {
        std::string Text;
        float Padding;
    };
    const Case cases[] = {{"", 50.0f}, {"", 12.0f}, {"one line", 50.0f}, {"one\ntwo\nthree", 8.0f}};
    for (const Case& c : cases) {
        CustomListItem& row = Row(c.Text, c.Padding);
        // An empty text has to count as no height at all, so the two empty cases must come out as
        // exactly 50 and 12.
        const float text = c.Text.empty() ? 0.0f : row.Text->Bounds().Height;
        EXPECT_FLOAT_EQ(row.ItemHeight(), text + c.Padding) << c.Text;
        // Refresh writes the computed height into the rectangle; the width must stay at the 600
        // given by the anchors.
        row.Refresh();
        const auto size = RectTransform::Of(row.gameObject())->Size();
        EXPECT_FLOAT_EQ(size.y, row.ItemHeight());
        EXPECT_FLOAT_EQ(size.x, 600.0f);
    }
    // Both rows use the default padding, so the difference can come only from the second line of
    // text.
    EXPECT_GT(Row("one\ntwo").ItemHeight(), Row("one").ItemHeight());
}

TEST_F(ListTest, StackedRowsSitBelowEachOtherWithSpacing) {
    CustomListItem& a = Row("first");
    CustomListItem& b = Row("second\nline");
    CustomListItem& c = Row("");
    // Text heights depend on the font, so the expected positions are built from measured heights
    // instead of fixed numbers.
    const float h1 = a.ItemHeight();
    const float h2 = b.ItemHeight();
    const float h3 = c.ItemHeight();
    const float s = 7.0f;
    // With heights of 30, 50 and 20, for example, the rows would sit at 0, -37 and -94, and the
    // content would be 121 high.
    StackedListLayout::Apply(Handles({&a, &b, &c}), *RectTransform::Of(content), s);

    EXPECT_EQ(RectTransform::Of(a.gameObject())->AnchoredPosition(), Platform::Scene::Vector2(0.0f, 0.0f));
    EXPECT_EQ(RectTransform::Of(b.gameObject())->AnchoredPosition(),
              Platform::Scene::Vector2(0.0f, -(h1 + s)));
    EXPECT_EQ(RectTransform::Of(c.gameObject())->AnchoredPosition(),
              Platform::Scene::Vector2(0.0f, -(h1 + h2 + 2 * s)));
    // Three spacings for three rows: one follows the last row as well.
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->Size().y, h1 + h2 + h3 + 3 * s);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->Size().x, 600.0f);
    // Rows really sit on screen one under the other.
    EXPECT_FLOAT_EQ(RectTransform::Of(a.gameObject())->Rect().Y,
                    RectTransform::Of(b.gameObject())->Rect().Max().y + s);
}

TEST_F(ListTest, StackingWaitsForTheEndOfTheFrame) {
    auto& async = scene.CreateObject("Async").AddComponent<Platform::Scene::AsyncProvider>();
    CustomListItem& a = Row("first");
    CustomListItem& gone = Row("removed");
    CustomListItem& b = Row("second");
    // The handle to this row is taken after the destroy call, so the layout receives a row that is
    // already on its way out.
    scene.Destroy(gone.gameObject());
    StackedListLayout::ApplyAtEndOfFrame(async, Handles({&a, &gone, &b}), *RectTransform::Of(content), 0.0f);
    // Still the height given by the fixture: the call has scheduled the stacking without doing any
    // of it.
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->Size().y, 10.0f);
    // A frame of zero length is enough, since the layout waits for the end of the frame and not
    // for time to pass.
    scene.RunFrame(0.0f);
    // The destroyed row takes no room.
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->Size().y, a.ItemHeight() + b.ItemHeight());
    // The spacing is 0, so the second remaining row starts right where the first one ends.
    EXPECT_EQ(RectTransform::Of(b.gameObject())->AnchoredPosition().y, -a.ItemHeight());
}

namespace {

// Members are initialised in the order they are declared, and that order matters here: the image
// needs the object, the colour and the starting picture, and the switch needs the image. The
// button also has to come before the switch, which logs a complaint when it is added to an object
// without one.
class SwitchTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    const Color normal{0.2f, 0.4f, 0.6f, 1.0f};
    const Picture run = Picture::Named("icon_run");
    const Picture walk = Picture::Named("icon_walk");
    // Differs from both switch icons, so a test can tell that creating the switch leaves the
    // picture alone.
    const Picture initial = Picture::Named("icon_template");
    GameObject& object = Place("RunSwitch", {100, 100, 80, 80});
    Platform::UI::Image& image = MakeImage();
    Platform::UI::Button& button = object.AddComponent<Platform::UI::Button>();
    UISwitch& toggle = object.AddComponent<UISwitch>(&image, run, walk);
    std::vector<bool> changes;

    // Runs while the members are being initialised, so it may use only those declared above the
    // image. The colour is set before the switch exists, which makes it the one restored later.
    Platform::UI::Image& MakeImage() {
        auto& made = object.AddComponent<Platform::UI::Image>();
        made.SetColor(normal);
        made.SetPicture(initial);
        return made;
    }
    void SetUp() override {
        toggle.StateChanged.Subscribe([this](bool state) { changes.push_back(state); });
    }
};

} // namespace

TEST_F(SwitchTest, EachPressFlipsTheStateAndTheIcon) {
    // The switch starts off without touching the picture. Turning it on shows the first icon it
    // was given, turning it off the second.
    EXPECT_FALSE(toggle.State());
    EXPECT_EQ(image.Picture(), initial);
    ClickOn(object);
    EXPECT_EQ(image.Picture(), run);
    ClickOn(object);
    EXPECT_EQ(image.Picture(), walk);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Flipping from code reports the change just as a click does.
    toggle.ChangeState();
    EXPECT_TRUE(toggle.State());
    EXPECT_EQ(changes.back(), true);
}

TEST_F(SwitchTest, DisabledSwitchIsRedKeepsItsStateAndIgnoresPresses) {
    ClickOn(object);
    image.SetColor({0.9f, 0.9f, 0.9f, 1.0f}); // a later tint is not the one restored
    toggle.SetEnabled(false);
    EXPECT_EQ(image.Color(), UISwitch::DisabledTint);
    EXPECT_TRUE(toggle.State());
    EXPECT_EQ(image.Picture(), run);
    // Tries both ways in, a simulated click and a direct press of the button; neither may add a
    // reported state.
    ClickOn(object);
    button.Press();
    EXPECT_EQ(changes, (std::vector<bool>{true}));

    toggle.SetEnabled(true);
    EXPECT_EQ(image.Color(), normal);
    // This press reports false, which shows that the switch was still on after being disabled and
    // enabled again.
    ClickOn(object);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(SwitchWithoutButton, LogsAndStillFlipsWhenAsked) {
    Platform::Scene::Scene scene;
    GameObject& object = scene.CreateObject("Switch");
    auto& image = object.AddComponent<Platform::UI::Image>();
    UISwitch* made = nullptr;
    {
        // The capture covers just the creation, where the missing button must be reported once.
        SceneTests::LogCapture log;
        made = &object.AddComponent<UISwitch>(&image, Picture::Named("on"), Picture::Named("off"));
        EXPECT_EQ(log.Count("has no Button"), 1u);
    }
    // Disabling blocks presses, not code: a direct call still flips the state from false to true.
    made->SetEnabled(false);
    made->ChangeState();
    EXPECT_TRUE(made->State());
}
