/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles, and window
 * pixels into canvas units. Most cases place a child in a panel at (100, 100) of 800 x 600 and
 * compare its rectangle with numbers worked out by hand. The canvas tests then cover the scale
 * factor, the flip of the y axis and refused window sizes. The last test changes one thing at a
 * time above or on a widget and reads its rectangle after each change, so that a stale stored
 * value would show.
 */
#include "platform/ui/RectTransform.h"

#include "UiTestSupport.h"
#include "platform/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

using namespace Platform::UI;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;

namespace {

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    const float tolerance = 1e-3f;
    if (std::abs(actual.X - expected.X) < tolerance && std::abs(actual.Y - expected.Y) < tolerance &&
        std::abs(actual.Width - expected.Width) < tolerance &&
        std::abs(actual.Height - expected.Height) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.X << ", " << actual.Y << ", " << actual.Width << ", " << actual.Height
           << "), expected (" << expected.X << ", " << expected.Y << ", " << expected.Width << ", "
           << expected.Height << ")";
}

// One row of the layout table. Child() reads everything except Expected, so tests that only want a
// child leave that last field as {}.
struct LayoutCase {
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Vector2 Pivot;
    Vector2 AnchoredPosition;
    Vector2 SizeDelta;
    Rect Expected;
};

class RectTransformTest : public UiTests::UiFixture, public ::testing::Test {
protected:
    // A panel at (100, 100), 800 x 600, that the cases place their child in.
    GameObject& panel = Place("Panel", {100, 100, 800, 600});

    RectTransform& Child(const LayoutCase& layout, GameObject& parent) {
        RectTransform& child = *RectTransform::Of(RectTransform::CreateObject(scene, layout.Name, &parent));
        child.SetAnchors(layout.AnchorMin, layout.AnchorMax);
        child.SetPivot(layout.Pivot);
        child.SetAnchoredPosition(layout.AnchoredPosition);
        child.SetSizeDelta(layout.SizeDelta);
        return child;
    }
};

} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectInsideTheParent) {
    // The anchors pick a region of the parent, and SizeDelta is added to that region's size.
    // AnchoredPosition then moves the pivot from the matching point of the region. For the
    // top-left corner case the anchor point is (100, 700), the pivot lands on (110, 690), and with
    // the pivot at the child's top the lower edge is 690 - 50 = 640.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 375, 100, 50}},
        {"centred moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 50},
         {470, 365, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100, 800, 600}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 780, 560}},
        {"stretched, pivot off centre", {0, 0}, {1, 1}, {0, 1}, {5, 0}, {-20, 0}, {105, 100, 780, 600}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 50}, {110, 640, 200, 50}},
        {"row along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 80}, {100, 590, 800, 80}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 40}, {835, 105, 60, 40}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100, 400, 600}},
    };
    for (const LayoutCase& layout : cases) {
        EXPECT_TRUE(SameRect(Child(layout, panel).Rect(), layout.Expected)) << layout.Name;
    }
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParentsWhenTheyChange) {
    // Stretched with a delta of -100, inset is 700 x 500 at (150, 150). Its top right corner is
    // (850, 650), which puts the 10 x 10 child at (840, 640).
    RectTransform& inset = Child({"inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {}}, panel);
    RectTransform& corner =
        Child({"corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}, {}}, inset.gameObject());
    EXPECT_TRUE(SameRect(corner.Rect(), {840, 640, 10, 10}));

    // Only the panel changes, yet the grandchild must move too. The panel keeps its lower left
    // corner, so inset becomes 300 x 200 at (150, 150).
    RectTransform::Of(panel)->SetSizeDelta({400, 300});
    EXPECT_TRUE(SameRect(inset.Rect(), {150, 150, 300, 200}));
    EXPECT_TRUE(SameRect(corner.Rect(), {440, 340, 10, 10}));
}

TEST_F(RectTransformTest, SetSizeKeepsTheAnchorsAndWorksForStretchedAxes) {
    RectTransform& row = Child({"row", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {}}, panel);
    // The row hangs from the panel's top edge at 700, so with a height of 120 its lower edge is at
    // 580.
    row.SetHeight(120);
    EXPECT_TRUE(SameRect(row.Rect(), {100, 580, 800, 120}));
    row.SetWidth(500);
    // On a stretched axis the size is stored as a difference from the parent: 500 - 800 = -300.
    // The pivot at half the width keeps the row centred on x 500, hence a left edge of 250.
    EXPECT_FLOAT_EQ(row.SizeDelta().x, -300.0f);
    EXPECT_TRUE(SameRect(row.Rect(), {250, 580, 500, 120}));
    EXPECT_EQ(row.AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(row.AnchorMax(), Vector2(1, 1));
}

TEST_F(RectTransformTest, TopOfATreeWithoutRectParentIsPlacedInTheWholeCanvas) {
    GameObject& holder = scene.CreateObject("plain holder");
    // The holder has no RectTransform, so the object has neither a parent rectangle nor a canvas
    // above it. It still gets a rectangle, measured against the full 1920 x 1080, instead of
    // failing.
    RectTransform& orphan = *RectTransform::Of(RectTransform::CreateObject(scene, "orphan", &holder));
    orphan.StretchToParent();
    EXPECT_EQ(orphan.ParentRect(), nullptr);
    EXPECT_TRUE(SameRect(orphan.Rect(), {0, 0, 1920, 1080}));
    EXPECT_EQ(orphan.RootCanvas(), nullptr);
    EXPECT_EQ(RectTransform::Of(panel)->RootCanvas(), &canvas);
    EXPECT_EQ(RectTransform::Of(holder), nullptr);
}

TEST_F(RectTransformTest, SiblingOrderCanBeChanged) {
    GameObject& a = RectTransform::CreateObject(scene, "a", &panel);
    GameObject& b = RectTransform::CreateObject(scene, "b", &panel);
    GameObject& c = RectTransform::CreateObject(scene, "c", &panel);
    // Joins the children's names in their current order, so each check compares the whole order
    // and not just the child that moved.
    auto names = [&] {
        std::string order;
        for (GameObject* child : panel.Children()) {
            order += child->Name();
        }
        return order;
    };
    EXPECT_EQ(names(), "abc");
    // Moving one child keeps the relative order of the others: c goes to the front of a and b, and
    // then a goes behind c and b.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(names(), "cab");
    a.transform().SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(b.transform().SiblingIndex(), 1u);
    EXPECT_EQ(panel.transform().Find("b"), &b.transform());
}

TEST(CanvasTest, MapsWindowPixelsToUnitsWithYUp) {
    Platform::Scene::Scene scene;
    Canvas& canvas = Canvas::Create(scene);
    // With no window size set yet, one unit is one pixel. Window y runs down and canvas y runs up,
    // so pixel (0, 0) is the top left point (0, 1080).
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.ScreenToCanvas({0, 0}), Vector2(0, 1080));
    EXPECT_EQ(canvas.ScreenToCanvas({1920, 1080}), Vector2(1920, 0));

    canvas.SetWindowSize({1280, 720});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f / 3.0f);
    // At a scale of 2/3 a pixel is 1.5 units: x is 640 * 1.5 = 960 and y is 1080 - 180 * 1.5 =
    // 810. The points are wrapped as Vector3 for the comparison.
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(
        Platform::Scene::Vector3(canvas.ScreenToCanvas({640, 180}), 0), {960, 810, 0}, 1e-3f));
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(
        Platform::Scene::Vector3(canvas.ScreenToCanvas(canvas.CanvasToScreen({123, 456})), 0), {123, 456, 0},
        1e-3f));
    // A movement is scaled and its y flipped, but the canvas height is not added as it is for a
    // position.
    EXPECT_EQ(canvas.ScreenDeltaToCanvas({10, 20}), Vector2(15, -30));
}

// The canvas covers the window; the interface scale grows units until the layout size no longer fits.
TEST(CanvasTest, CoversTheWindowAndHoldsTheScaleWhereTheLayoutWouldNotFit) {
    struct Case {
        Vector2 Window;
        float InterfaceScale;
        Vector2 LayoutSize;
        float ScaleFactor;
        Vector2 Size;
    };
    // The scale is the smaller of width / 1920 and height / 1080, times the interface scale, but
    // no larger than what fits the layout size. For 3840 x 2160 at 2.0 with a layout of 1280 x 720
    // that would be 2 * 2 = 4, but only 3 fits, which leaves 1280 x 720 units.
    const Case cases[] = {
        {{1920, 1080}, 1.0f, {1920, 1080}, 1.0f, {1920, 1080}},
        // Another aspect shows more units across or down, not bars.
        {{2560, 1080}, 1.0f, {1920, 1080}, 1.0f, {2560, 1080}},
        {{1920, 1200}, 1.0f, {1920, 1080}, 1.0f, {1920, 1200}},
        {{3840, 2160}, 1.0f, {1920, 1080}, 2.0f, {1920, 1080}},
        // Smaller is always allowed; larger only as far as the layout size stays whole.
        {{1920, 1080}, 0.75f, {1920, 1080}, 0.75f, {2560, 1440}},
        {{1920, 1080}, 1.5f, {1920, 1080}, 1.0f, {1920, 1080}},
        {{1920, 1080}, 1.25f, {1280, 720}, 1.25f, {1536, 864}},
        {{1920, 1080}, 2.0f, {1280, 720}, 1.5f, {1280, 720}},
        {{3840, 2160}, 2.0f, {1280, 720}, 3.0f, {1280, 720}},
        {{2560, 1080}, 2.0f, {1280, 720}, 1.5f, {2560.0f / 1.5f, 720}},
    };
    for (const Case& test : cases) {
        // A new scene for each row, so no window size or scale carries over from the row before.
        Platform::Scene::Scene scene;
        Canvas& canvas = Canvas::Create(scene);
        canvas.SetWindowSize(test.Window);
        canvas.SetInterfaceScale(test.InterfaceScale);
        canvas.SetLayoutSize(test.LayoutSize);
        const std::string label = std::to_string(test.Window.x) + " x " + std::to_string(test.Window.y) +
                                  " at " + std::to_string(test.InterfaceScale);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), test.ScaleFactor) << label;
        EXPECT_NEAR(canvas.Size().x, test.Size.x, 1e-2f) << label;
        EXPECT_NEAR(canvas.Size().y, test.Size.y, 1e-2f) << label;
        // The canvas object's own rectangle must agree with Size(), because its children are laid
        // out inside it.
        const Platform::UI::Rect root = RectTransform::Of(canvas.gameObject())->Rect();
        EXPECT_NEAR(root.Width, test.Size.x, 1e-2f) << label;
        EXPECT_NEAR(root.Height, test.Size.y, 1e-2f) << label;
    }
}

TEST(CanvasTest, RefusesAWindowSizeThatIsNotPositive) {
    SceneTests::LogCapture log;
    Platform::Scene::Scene scene;
    Canvas& canvas = Canvas::Create(scene);
    // One bad axis is enough to refuse the whole size, whether zero or negative. The old size
    // stays, and each refusal writes its own log line.
    canvas.SetWindowSize({0, 720});
    canvas.SetWindowSize({1280, -1});
    EXPECT_EQ(canvas.WindowSize(), Canvas::ReferenceSize);
    EXPECT_EQ(log.Count("window size"), 2u);
}

namespace {

// Rectangles are kept between reads; each change here, above the widget or on it, must show in the next.
TEST(RectTransformCache, ARectangleFollowsEveryChangeAboveIt) {
    Platform::Scene::Scene scene;
    Canvas& canvas = Canvas::Create(scene);
    GameObject& panel = RectTransform::CreateObject(scene, "panel", &canvas.gameObject());
    GameObject& widget = RectTransform::CreateObject(scene, "widget", &panel);
    RectTransform& panelRect = *RectTransform::Of(panel);
    RectTransform& widgetRect = *RectTransform::Of(widget);
    // The panel is still at its defaults, 100 x 100 in the middle of the canvas, so the stretched
    // widget starts at 960 - 50 = 910 and 540 - 50 = 490.
    widgetRect.StretchToParent();
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {910, 490, 100, 100}));

    // Each change is followed by a read, which also stores the new rectangle. Several changes
    // before one read would not show which of them left an old value in place.
    panelRect.SetSize({200, 50});
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {860, 515, 200, 50}));
    panelRect.SetAnchoredPosition({100, 0});
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {960, 515, 200, 50}));
    widgetRect.SetSizeDelta({-20, 0});
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {970, 515, 180, 50}));
    // The new parent changes the rectangle but not the widget's own settings: still stretched with
    // a delta of -20, it is now 1900 wide with 10 free on each side.
    widget.transform().SetParent(&canvas.gameObject().transform());
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {10, 0, 1900, 1080}));
    // The canvas's own size changes with the window and the interface scale.
    canvas.SetWindowSize({2560, 1080});
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {10, 0, 2540, 1080}));
    // Half the interface scale doubles the canvas to 5120 x 2160 units, so the widget is 5100
    // wide.
    canvas.SetInterfaceScale(0.5f);
    EXPECT_TRUE(SameRect(widgetRect.Rect(), {10, 0, 5100, 2160}));
}

} // namespace
