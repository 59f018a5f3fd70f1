/*
 * Draws small interface scenes through the renderer and checks what shows at chosen points. Most
 * tests use an ImGui context without a window: they build a world, call Draw, which runs one whole
 * ImGui frame, and question the returned probe before the next frame replaces its data. The last
 * tests draw through the desktop front end and compare pixels read back from GL. Canvas points
 * have y up and window pixels have y down, so each fixture has a Pixel function that converts the
 * former to the latter.
 */
#include "platform/render/UiRenderer.h"

#include "RenderTestSupport.h"
#include "UiDrawProbe.h"
#include "platform/input/InputState.h"
#include "platform/render/UiPalette.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Render {
namespace {

using namespace Testing;
using Scene::Color;
using Scene::GameObject;
using Scene::Vector2;

const Color PanelColour{0.20f, 0.10f, 0.30f, 1.0f};
// The parts lie 0.4 apart from red to blue and well away from 0 and 1, which leaves room to see
// the colour get lighter, darker or greyer.
const Color ButtonColour{0.20f, 0.40f, 0.60f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const Color Green{0.0f, 1.0f, 0.0f, 1.0f};

// An object whose rectangle is (x, y, width, height) from its parent's lower-left corner, canvas units.
GameObject& Place(GameObject& parent, const std::string& name, const UI::Rect& rect) {
    GameObject& object = UI::RectTransform::CreateObject(parent.GetScene(), name, &parent);
    UI::RectTransform& transform = *UI::RectTransform::Of(object);
    // With both anchors and the pivot at zero, the anchored position is the lower-left corner and
    // the size delta is the full size: {900, 500, 200, 200} covers x 900 to 1100 and y 500 to 700
    // under the root.
    transform.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    transform.SetPivot(Vector2(0.0f));
    transform.SetAnchoredPosition({rect.X, rect.Y});
    transform.SetSizeDelta({rect.Width, rect.Height});
    return object;
}

GameObject& Box(GameObject& parent, const std::string& name, const UI::Rect& rect, const Color& colour) {
    GameObject& object = Place(parent, name, rect);
    // No picture is set, so the image draws its tint alone as solid triangles, which ColourAt can
    // read.
    object.AddComponent<UI::Image>().SetColor(colour);
    return object;
}

// A scene with one canvas and the pointer the renderer follows.
struct UiWorld {
    // Members are initialised in this order and the later ones use the earlier: Events takes Scene
    // and Input, Canvas is created in Scene, and Root comes from Canvas. Reordering them would use
    // objects before they exist.
    Scene::Scene Scene;
    Input::InputState Input;
    UI::EventSystem Events{Scene, Input};
    UI::Canvas& Canvas = UI::Canvas::Create(Scene);
    GameObject& Root = Canvas.gameObject();
};

// The renderer in an ImGui context with no window: the draw lists of a 1920 x 1080 frame, where one
// canvas unit is one pixel, are read back without a GPU.
class UiDrawListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a settings file ImGui neither loads nor saves window state, so one run cannot
        // influence the next.
        io.IniFilename = nullptr;
        // No window backend is there to fill in the size and the frame time, and NewFrame needs
        // both.
        io.DisplaySize = ImVec2(1920.0f, 1080.0f);
        io.DeltaTime = 1.0f / 60.0f;
        UiRenderer::BuildFonts();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Called for its effect: it builds the atlas from the fonts added just above, which
        // NewFrame needs and which also sets the white pixel's uv that the probe relies on. The
        // pixels themselves are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    }

    static void TearDownTestSuite() {
        ImGui::DestroyContext(context);
        context = nullptr;
    }

    // The current context is global to ImGui, and other tests in the same program can leave a
    // different one set.
    void SetUp() override { ImGui::SetCurrentContext(context); }

    // Runs one complete frame and returns a probe on ImGui's own draw data. The next call
    // overwrites that data, so take what is needed from one probe before drawing again.
    UiDrawProbe Draw(UiWorld& world) {
        // Set again for each frame, because a test may go through several worlds while this
        // renderer lives on.
        renderer.SetPointer(&world.Events, &world.Input);
        ImGui::NewFrame();
        renderer.Draw(world.Scene, {1920.0f, 1080.0f});
        // Render closes the draw lists; the draw data is complete only after it.
        ImGui::Render();
        return UiDrawProbe(*ImGui::GetDrawData());
    }

    // The window pixel of a canvas point (y flipped).
    static Vector2 Pixel(Vector2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }

    static inline ImGuiContext* context = nullptr;
    UiRenderer renderer;
};

// A turned rectangle (the compass, the minimap) is drawn turned with everything it holds, about its pivot:
// a red strip along the top of a square turned by 90 degrees shows along its left side; by -90, its right.
TEST_F(UiDrawListTest, ATurnedRectangleTurnsWithItsChildrenAboutItsPivot) {
    struct Case {
        float Degrees;
        Vector2 RedAt;
    };
    const Case cases[] = {
        {0.0f, {1000, 675}}, {90.0f, {925, 600}}, {-90.0f, {1075, 600}}, {180.0f, {1000, 525}}};
    // The strip is the top 50 units of a 200-unit square, so its middle lies 75 above the centre
    // (1000, 600), at y 675. A turn by 90 degrees carries that offset to the left, to x 925, and
    // by 180 degrees below, to y 525.
    for (const Case& test : cases) {
        UiWorld world;
        GameObject& square = Box(world.Root, "Square", {900, 500, 200, 200}, Green);
        UI::RectTransform& rect = *UI::RectTransform::Of(square);
        // Moving the pivot to the middle changes what the anchored position means, so the next
        // line gives the centre; the square then covers the same 900 to 1100 by 500 to 700 as
        // before.
        rect.SetPivot(Vector2(0.5f));
        rect.SetAnchoredPosition({1000, 600});
        Box(square, "Top", {0, 150, 200, 50}, Red);
        rect.SetLocalEulerAngles({0.0f, 0.0f, test.Degrees});
        const UiDrawProbe probe = Draw(world);
        EXPECT_TRUE(SameColour(probe.ColourAt(Pixel(test.RedAt)), Red)) << test.Degrees;
        // The centre is the one point that stays put under every angle, and the strip does not
        // reach it.
        EXPECT_TRUE(SameColour(probe.ColourAt(Pixel({1000, 600})), Green)) << test.Degrees;
    }
}

// The interface scale grows the units: a box is drawn where the scale puts it, and a press there hits
// it while a press where it sits unscaled does not.
TEST_F(UiDrawListTest, TheInterfaceScaleMovesDrawingAndHitTestingAlike) {
    UiWorld world;
    GameObject& box = Box(world.Root, "Box", {1100, 600, 100, 100}, Red);
    // At a scale of 1.5 the 1920 x 1080 window holds 1920 / 1.5 by 1080 / 1.5 units, which is 1280
    // x 720.
    world.Canvas.SetLayoutSize({1280, 720});
    world.Canvas.SetInterfaceScale(1.5f);
    // The canvas is now 1280 x 720 units: the box's centre (1150, 650) is 70 units below its top.
    const Vector2 scaled{1150.0f * 1.5f, 70.0f * 1.5f};
    // This is window pixel (1150, 430), while the scaled centre is (1725, 105): far enough apart
    // that the box cannot cover both.
    const Vector2 unscaled = Pixel({1150, 650});
    const UiDrawProbe probe = Draw(world);
    EXPECT_TRUE(SameColour(probe.ColourAt(scaled), Red));
    // The 100-unit box must reach 75 pixels from its centre; unscaled it would reach only 50, and
    // a point 70 away would miss it.
    EXPECT_TRUE(SameColour(probe.ColourAt(scaled + Vector2(70.0f, 70.0f)), Red)) << "drawn 150 pixels wide";
    EXPECT_EQ(probe.ColourAt(unscaled).a, 0.0f);
    // Raycast is given the same window pixels as the probe, so drawing and hit testing are held to
    // one conversion.
    EXPECT_EQ(world.Events.Raycast(scaled).Object, &box);
    EXPECT_EQ(world.Events.Raycast(unscaled).Object, nullptr);
}

// A masked frame clips what it holds to its own rectangle.
TEST_F(UiDrawListTest, AMaskedFrameClipsItsChildren) {
    UiWorld world;
    // The frame has no image of its own, so whatever shows here comes from the child.
    GameObject& frame = Place(world.Root, "Frame", {900, 500, 200, 200});
    frame.AddComponent<UI::RectMask>();
    // The child covers 800 to 1200 by 400 to 800 on the canvas and the frame only 900 to 1100 by
    // 500 to 700. The points (850, 600) and (1000, 750) therefore lie on the child but outside the
    // frame, to its left and above it.
    Box(frame, "Larger", {-100, -100, 400, 400}, Red);
    const UiDrawProbe probe = Draw(world);
    EXPECT_TRUE(SameColour(probe.ColourAt(Pixel({1000, 600})), Red));
    EXPECT_EQ(probe.ColourAt(Pixel({850, 600})).a, 0.0f);
    EXPECT_EQ(probe.ColourAt(Pixel({1000, 750})).a, 0.0f);
}

TEST_F(UiDrawListTest, ButtonBackgroundShowsHoverPressAndDisabledLooks) {
    enum class Pointer { Away, Over, Pressed };
    enum class Look { AsIs, Lighter, Darker, Grey };
    struct Case {
        const char* Name;
        Pointer Where;
        bool Interactable;
        Look Expected;
    };
    const std::vector<Case> cases{
        {"at rest", Pointer::Away, true, Look::AsIs},
        {"pointer over it", Pointer::Over, true, Look::Lighter},
        {"pressed", Pointer::Pressed, true, Look::Darker},
        {"not interactable", Pointer::Away, false, Look::Grey},
        {"not interactable, pointer over it", Pointer::Over, false, Look::Grey},
    };
    for (const Case& test : cases) {
        // A fresh world for each case keeps a press or hover from leaking into the next one.
        UiWorld world;
        GameObject& button = Box(world.Root, "Button", {100, 100, 200, 80}, ButtonColour);
        button.AddComponent<UI::Button>().SetInteractable(test.Interactable);
        // The button's centre, 100 + 100 and 100 + 40. The pointer goes to the same pixel that is
        // read back, and it must be placed before Draw so that this frame already shows the look.
        const Vector2 over = Pixel({200, 140});
        if (test.Where == Pointer::Over) {
            world.Input.PointerMove(over);
        } else if (test.Where == Pointer::Pressed) {
            world.Input.PointerDown(over);
        } else {
            world.Input.PointerMove(Pixel({1000, 1000}));
        }
        const Color seen = Draw(world).ColourAt(over);
        // The change in each part against the plain colour. All three must move by more than 0.02,
        // about five steps of 255, so rounding to bytes cannot pass for a lighter or darker look.
        const Scene::Vector3 change = Scene::Vector3(seen) - Scene::Vector3(ButtonColour);
        switch (test.Expected) {
        case Look::AsIs:
            EXPECT_TRUE(SameColour(seen, ButtonColour)) << test.Name;
            break;
        case Look::Lighter:
            EXPECT_TRUE(change.r > 0.02f && change.g > 0.02f && change.b > 0.02f) << test.Name;
            break;
        case Look::Darker:
            EXPECT_TRUE(change.r < -0.02f && change.g < -0.02f && change.b < -0.02f) << test.Name;
            break;
        case Look::Grey:
            // Closer to grey: the spread between the parts shrinks.
            EXPECT_LT(seen.b - seen.r, (ButtonColour.b - ButtonColour.r) * 0.7f) << test.Name;
            break;
        }
    }
}

TEST_F(UiDrawListTest, HierarchyAndSortOrderDecideWhatIsOnTop) {
    struct Case {
        const char* Name;
        std::function<void(UiWorld&)> Build;
        Color Expected;
    };
    // The boxes that compete in a case cover this same area in red and green, so the colour at its
    // centre (600, 600) names the one drawn last.
    const UI::Rect area{500, 500, 200, 200};
    const std::vector<Case> cases{
        {"later sibling over earlier",
         [&](UiWorld& w) {
             Box(w.Root, "First", area, Red);
             Box(w.Root, "Second", area, Green);
         },
         Green},
        {"child over its parent",
         [&](UiWorld& w) {
             GameObject& parent = Box(w.Root, "Parent", area, Green);
             // The rectangle counts from the parent's corner, so starting at zero it hides the
             // parent completely.
             Box(parent, "Child", {0, 0, 200, 200}, Red);
         },
         Red},
        {"moved to last sibling",
         [&](UiWorld& w) {
             GameObject& first = Box(w.Root, "First", area, Red);
             Box(w.Root, "Second", area, Green);
             // Only the order among siblings changes after both boxes exist, so drawing has to
             // follow the hierarchy's present order, not the order of creation.
             first.transform().SetAsLastSibling();
         },
         Red},
        {"higher sort order over a canvas made later",
         [&](UiWorld& w) {
             // The later canvas keeps its default order, so 5 has to outweigh being made first.
             w.Canvas.SetSortOrder(5);
             Box(w.Root, "Top", area, Red);
             UI::Canvas& later = UI::Canvas::Create(w.Scene, "Later");
             Box(later.gameObject(), "Bottom", area, Green);
         },
         Red},
        {"inactive object and its children not drawn",
         [&](UiWorld& w) {
             Box(w.Root, "Under", area, Green);
             GameObject& hidden = Box(w.Root, "Hidden", area, Red);
             Box(hidden, "HiddenChild", {0, 0, 200, 200}, Red);
             // Only the parent is switched off, but both hidden boxes are red: if the child were
             // still drawn, the centre would not be green.
             hidden.SetActive(false);
         },
         Green},
        {"disabled image not drawn",
         [&](UiWorld& w) {
             Box(w.Root, "Under", area, Green);
             // Here the component is off while its object stays active, which is a separate path
             // from SetActive.
             Box(w.Root, "Off", area, Red).GetComponent<UI::Image>()->SetEnabled(false);
         },
         Green},
        {"disabled canvas not drawn",
         [&](UiWorld& w) {
             Box(w.Root, "Under", area, Green);
             UI::Canvas& off = UI::Canvas::Create(w.Scene, "Off");
             Box(off.gameObject(), "Over", area, Red);
             off.SetEnabled(false);
         },
         Green},
    };
    for (const Case& test : cases) {
        UiWorld world;
        test.Build(world);
        EXPECT_TRUE(SameColour(Draw(world).ColourAt(Pixel(area.Center())), test.Expected)) << test.Name;
    }
}

TEST_F(UiDrawListTest, ScrollViewClipsItsChildrenToTheViewport) {
    UiWorld world;
    GameObject& view = Box(world.Root, "View", {400, 400, 300, 200}, PanelColour);
    auto& scroll = view.AddComponent<UI::ScrollRect>();
    // The content covers canvas y 100 to 600 and the view 400 to 600, so their tops meet and 300
    // units hang out below. The point at y 500 lies in both, the one at y 300 only in the content.
    GameObject& content = Place(view, "Content", {0, -300, 300, 500});
    scroll.SetContent(UI::RectTransform::Of(content));
    Box(content, "Row", {0, 0, 300, 500}, Red);
    const UiDrawProbe probe = Draw(world);
    EXPECT_TRUE(SameColour(probe.ColourAt(Pixel({550, 500})), Red));
    // The row reaches below the viewport, where nothing but the canvas is.
    EXPECT_EQ(probe.ColourAt(Pixel({550, 300})).a, 0.0f);
}

TEST_F(UiDrawListTest, OpenDropdownListIsDrawnOverLaterSiblings) {
    UiWorld world;
    GameObject& object = Box(world.Root, "Dropdown", {400, 600, 300, 60}, ButtonColour);
    auto& dropdown = object.AddComponent<UI::Dropdown>();
    dropdown.AddOption("Первый");
    dropdown.AddOption("Второй");
    // This box starts right under the dropdown's lower edge at y 600 and is made later, so by
    // sibling order alone it would cover the list that opens over it.
    Box(world.Root, "Below", {300, 300, 600, 300}, Red);
    // The row's place is asked for while the list is still closed, which lets the same pixel be
    // compared before and after Show.
    const Vector2 item = Pixel(dropdown.ItemRect(1).Center());

    EXPECT_TRUE(SameColour(Draw(world).ColourAt(item), Red)) << "closed: the list is not drawn";
    dropdown.Show();
    const UiDrawProbe open = Draw(world);
    EXPECT_FALSE(SameColour(open.ColourAt(item), Red));
    const UI::Rect row = dropdown.ItemRect(1);
    bool text = false;
    // Where the letters fall inside the row depends on the font, so its middle line is searched
    // pixel by pixel until a glyph is hit.
    for (float x = row.X; x < row.X + row.Width && !text; x += 1.0f) {
        text = open.TextAt(Pixel({x, row.Center().y}));
    }
    EXPECT_TRUE(text) << "the option's text is in its row";
}

TEST_F(UiDrawListTest, ImageFillAmountCutsFromTheRight) {
    UiWorld world;
    // A quarter of 400 units is 100, so the bar is filled from x 100 to 200: the point at 180 is
    // green and the one at 220 is empty, not merely dimmed.
    Box(world.Root, "Bar", {100, 100, 400, 40}, Green).GetComponent<UI::Image>()->SetFillAmount(0.25f);
    const UiDrawProbe probe = Draw(world);
    EXPECT_TRUE(SameColour(probe.ColourAt(Pixel({180, 120})), Green));
    EXPECT_EQ(probe.ColourAt(Pixel({220, 120})).a, 0.0f);
}

TEST_F(UiDrawListTest, PicturesNeedATextureToBeDrawn) {
    struct Case {
        const char* Name;
        UI::Picture Picture;
        // These two flags tell the three outcomes apart. A textured quad answers TextAt but leaves
        // ColourAt transparent, a plain tint does the opposite, and a picture that cannot be
        // loaded gives neither, not even its tint.
        bool Textured;
        bool Solid;
    };
    const std::vector<Case> cases{
        {"no picture: the tint alone", {}, false, true},
        {"a texture id", UI::Picture::FromTexture(7), true, false},
        {"a packaged name with no texture loader", UI::Picture::Named("Icons/coin"), false, false},
    };
    for (const Case& test : cases) {
        UiWorld world;
        Box(world.Root, "Picture", {100, 100, 200, 200}, Green)
            .GetComponent<UI::Image>()
            ->SetPicture(test.Picture);
        const UiDrawProbe probe = Draw(world);
        EXPECT_EQ(probe.TextAt(Pixel({200, 200})), test.Textured) << test.Name;
        EXPECT_EQ(probe.ColourAt(Pixel({200, 200})).a > 0.0f, test.Solid) << test.Name;
    }
}

TEST_F(UiDrawListTest, WidgetMarksFollowTheirState) {
    UiWorld world;
    GameObject& toggleObject = Box(world.Root, "Toggle", {100, 800, 300, 60}, PanelColour);
    auto& toggle = toggleObject.AddComponent<UI::Toggle>();
    GameObject& sliderObject = Box(world.Root, "Slider", {100, 600, 400, 40}, PanelColour);
    auto& slider = sliderObject.AddComponent<UI::Slider>();
    slider.SetNormalizedValue(0.75f);
    GameObject& fieldObject = Box(world.Root, "Field", {100, 400, 400, 60}, PanelColour);
    auto& field = fieldObject.AddComponent<UI::InputField>();

    // The toggle's box sits at its right end; the slider's handle at 3/4 of its width.
    const Vector2 toggleBox = Pixel({100 + 300 - 30, 830});
    const Vector2 handle = Pixel({100 + 300, 620});
    // A point a tenth of the way along the slider, where the handle would be at a low value; it
    // has to look different from the place of the real handle.
    const Vector2 handleWhenLow = Pixel({100 + 40, 620});
    const UiDrawProbe off = Draw(world);
    // Kept as a value because the second Draw below replaces the data that the first probe reads.
    const Color boxOff = off.ColourAt(toggleBox);
    EXPECT_FALSE(SameColour(off.ColourAt(handle), off.ColourAt(handleWhenLow)));
    bool caret = false;
    // The field is empty, so any colour other than the panel's within its first 30 units, at
    // mid-height, must be the caret.
    for (float x = 100; x < 130 && !caret; x += 1.0f) {
        caret = !SameColour(off.ColourAt(Pixel({x, 430})), PanelColour);
    }
    EXPECT_FALSE(caret) << "no caret without focus";

    toggle.SetIsOn(true);
    field.Activate();
    const UiDrawProbe on = Draw(world);
    EXPECT_FALSE(SameColour(on.ColourAt(toggleBox), boxOff));
    // The flag is still false from the scan without focus, so this loop searches the same stretch
    // again.
    for (float x = 100; x < 130 && !caret; x += 1.0f) {
        caret = !SameColour(on.ColourAt(Pixel({x, 430})), PanelColour);
    }
    EXPECT_TRUE(caret) << "the caret of an empty focused field is at its left";
}

TEST_F(UiDrawListTest, PasswordFieldShowsItsMask) {
    UiWorld world;
    GameObject& object = Box(world.Root, "Field", {100, 400, 1200, 60}, PanelColour);
    auto& field = object.AddComponent<UI::InputField>();
    field.SetText("секретный пароль");
    // Draws a fresh frame on each call and returns the x of the rightmost glyph on the field's
    // middle line, or 0 when there is none. It therefore measures the field as it is at the time
    // of the call.
    const auto extent = [&] {
        const UiDrawProbe probe = Draw(world);
        float right = 0.0f;
        for (float x = 100; x < 1300; x += 1.0f) {
            if (probe.TextAt(Pixel({x, 430}))) {
                right = x;
            }
        }
        return right;
    };
    const float plain = extent();
    // Only the content type changes between the two measurements; the text stays the same, so the
    // difference in width is the mask's doing.
    field.SetContentType(UI::ContentType::Password);
    const float masked = extent();
    // Sixteen asterisks are much narrower than the words.
    EXPECT_GT(masked, 100.0f);
    EXPECT_LT(masked, plain - 50.0f);
}

TEST_F(UiDrawListTest, APlaceholderIsDrawnOnlyWhileTheFieldIsEmptyAndAFocusedFieldIsOutlined) {
    UiWorld world;
    GameObject& object = Box(world.Root, "Field", {100, 400, 1200, 60}, PanelColour);
    auto& field = object.AddComponent<UI::InputField>();
    // The password type is set first, so the placeholder must be drawn in clear even in a field
    // that masks its text.
    field.SetContentType(UI::ContentType::Password);
    // Takes a probe rather than drawing by itself: the x of the rightmost glyph at mid-height,
    // with 0 meaning no text at all.
    const auto extent = [&](const UiDrawProbe& probe) {
        float right = 0.0f;
        for (float x = 100; x < 1300; x += 1.0f) {
            if (probe.TextAt(Pixel({x, 430}))) {
                right = x;
            }
        }
        return right;
    };
    EXPECT_EQ(extent(Draw(world)), 0.0f) << "no placeholder set";
    field.SetPlaceholder("Пароль из многих слов");
    const float hint = extent(Draw(world));
    EXPECT_GT(hint, 300.0f) << "the hint, not one asterisk per letter of it";
    field.SetText("x");
    const float masked = extent(Draw(world));
    EXPECT_GT(masked, 100.0f);
    // One asterisk ends far to the left of the hint, so a hint still drawn beneath it would break
    // this limit.
    EXPECT_LT(masked, hint - 200.0f) << "one asterisk and no hint once there is text";

    const auto outlined = [&] {
        const UiDrawProbe probe = Draw(world);
        bool found = false;
        // Four rows, 400.5 to 403.5, just inside the field's lower edge. Column 700 is far to the
        // right of the single asterisk, and the hint is gone by now, so only an outline can show
        // there.
        for (float y = 400.5f; y < 404 && !found; y += 1.0f) {
            // A thick line of whole pixels is drawn as textured triangles, so glyph cover counts too.
            found =
                probe.TextAt(Pixel({700, y})) || !SameColour(probe.ColourAt(Pixel({700, y})), PanelColour);
        }
        return found;
    };
    EXPECT_FALSE(outlined());
    // Focus is the only thing that changes between the two looks.
    field.Activate();
    EXPECT_TRUE(outlined()) << "a focused field is outlined";
}

// A chat input shows a smile put into it as the picture (here the plain square of a sheet without
// pictures), not as its tag; a field without a sheet shows the tag's letters.
TEST_F(UiDrawListTest, AFieldWithASpriteSheetDrawsItsSpriteTagsAsPictures) {
    UiWorld world;
    GameObject& object = Box(world.Root, "Field", {100, 400, 1200, 60}, PanelColour);
    auto& field = object.AddComponent<UI::InputField>();
    field.SetText("<sprite=0>");
    // Searches the left part of the field for the plain mark's colour, testing every column but
    // every second row, which is enough for a mark several pixels high.
    const auto spriteShown = [&] {
        const UiDrawProbe probe = Draw(world);
        for (float x = 100; x < 300; x += 1.0f) {
            for (float y = 405; y < 455; y += 2.0f) {
                if (SameColour(probe.ColourAt(Pixel({x, y})), UiPalette::Sprite)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(spriteShown());
    // The text remains the tag; giving the field a sheet is the only step between the two
    // searches.
    field.SetSprites(std::make_shared<UI::InputField::SpriteSheet>(1));
    EXPECT_TRUE(spriteShown());
}

TEST_F(UiDrawListTest, RichTextPiecesSitWhereTheLayoutPutThem) {
    UiWorld world;
    // At font size 40 a width of 420 forces a line break, so a word on a later line is checked
    // too.
    GameObject& object = Place(world.Root, "Label", {200, 500, 420, 200});
    auto& label = object.AddComponent<UI::RichText>();
    label.SetFontSize(40.0f);
    label.SetText("<color=#FF0000>Белые</color> слова и <b><color=#00FF00>зелёные</color></b>");
    // The expectations below keep pointers to pieces inside this layout, so the label must not
    // change until they have been compared.
    const UI::TextLayout& layout = label.Layout();
    ASSERT_GE(layout.Lines().size(), 2u) << "the text wraps in this width";
    const UiDrawProbe probe = Draw(world);

    struct Expected {
        Color Colour;
        std::size_t Line;
        const UI::TextPiece* Piece;
    };
    std::vector<Expected> expected;
    for (std::size_t line = 0; line < layout.Lines().size(); ++line) {
        for (const UI::TextPiece& piece : layout.Lines()[line].Pieces) {
            // Only runs inside a colour tag carry a colour; the plain words between them are
            // skipped.
            const auto& colour = label.Runs()[piece.Run].Color;
            if (colour) {
                expected.push_back({*colour, line, &piece});
            }
        }
    }
    // Two coloured words must give exactly two pieces. Each has its own colour, which is how
    // GlyphBox tells them apart.
    ASSERT_EQ(expected.size(), 2u);
    for (const Expected& part : expected) {
        const auto box = probe.GlyphBox(part.Colour);
        ASSERT_TRUE(box.has_value());
        const float left = 200.0f + part.Piece->X;
        EXPECT_NEAR(box->Min.x, left, 4.0f);
        // The allowance grows with the word: a piece 100 pixels wide may be off by 7, being 4
        // percent plus 3.
        EXPECT_NEAR(box->Max.x, left + part.Piece->Width, 0.04f * part.Piece->Width + 3.0f);
        // Canvas y of the baseline, as a window row: the glyphs end on it (letters without descenders).
        const float baselineRow = 1080.0f - (700.0f - layout.Lines()[part.Line].Baseline);
        // The label's top is at canvas y 500 + 200 = 700 and the baseline is measured down from
        // it: a baseline of 40 gives canvas y 660, which is window row 420.
        EXPECT_NEAR(box->Max.y, baselineRow, 3.0f);
    }
}

// A sprite shows the picture its number names in the label's sheet; a number the sheet lacks, or a
// label without a sheet, shows the plain mark.
TEST_F(UiDrawListTest, SpritesShowThePicturesOfTheirSheet) {
    UiWorld world;
    GameObject& object = Place(world.Root, "Label", {200, 500, 800, 100});
    auto& label = object.AddComponent<UI::RichText>();
    label.SetFontSize(40.0f);
    label.SetText("a<sprite=1>b<sprite=4>");
    // The sheet has entries 0 and 1 only: 0 is empty, 1 has a texture, and the 4 in the text is
    // past its end.
    label.SetSprites(std::make_shared<const UI::RichText::SpriteSheet>(
        UI::RichText::SpriteSheet{{}, UI::Picture::FromTexture(7)}));
    // Pieces give x from the label's left edge at 200 and the line gives its baseline down from
    // the label's top at 600; the 20 used below is half the font size.
    const UI::TextLine& line = label.Layout().Lines().at(0);
    std::vector<Vector2> sprites;
    for (const UI::TextPiece& piece : line.Pieces) {
        if (label.Runs()[piece.Run].Kind == UI::TextRun::RunKind::Sprite) {
            // The middle of the sprite's em, half an em above the baseline.
            sprites.push_back({200.0f + piece.X + piece.Width * 0.5f, 600.0f - line.Baseline + 20.0f});
        }
    }
    ASSERT_EQ(sprites.size(), 2u);
    const UiDrawProbe probe = Draw(world);
    EXPECT_TRUE(probe.TextAt(Pixel(sprites[0]))) << "sprite 1 draws its texture";
    EXPECT_FALSE(probe.TextAt(Pixel(sprites[1]))) << "the sheet has no sprite 4";
    // Visible but not textured, so the missing number is drawn as a solid shape instead of being
    // left out.
    EXPECT_GT(probe.ColourAt(Pixel(sprites[1])).a, 0.0f) << "sprite 4 is the plain mark";
}

TEST_F(UiDrawListTest, FontsHoldCyrillicInBothFaces) {
    int faces = 0;
    for (ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        // Searching back from position 0 can match only at the start, so this is a test for the
        // prefix; fonts with other names are not counted.
        if (font->ConfigData != nullptr && std::string(font->ConfigData->Name).rfind("tuvra-", 0) == 0) {
            ++faces;
            // The lookup without fallback returns null for a missing letter, where the ordinary
            // one would hand back a substitute glyph and hide the gap.
            EXPECT_NE(font->FindGlyphNoFallback(0x0416), nullptr) << font->ConfigData->Name; // Ж
            EXPECT_NE(font->FindGlyphNoFallback(0x0451), nullptr) << font->ConfigData->Name; // ё
        }
    }
    // The count also guards the loop, which would pass without checking anything if no name
    // matched.
    EXPECT_EQ(faces, 6);
}

// The same renderer through the desktop front end: real pixels read back from GL.
class UiRendererPixelTest : public ::testing::Test {
protected:
    // The suite owns the front end through this raw pointer until the teardown deletes it. When
    // opening fails it stays null and each test is skipped with the reason filled in here.
    static void SetUpTestSuite() { frontEnd = OpenOffscreen(*skipReason).release(); }

    static void TearDownTestSuite() {
        delete frontEnd;
        frontEnd = nullptr;
    }

    void SetUp() override {
        if (frontEnd == nullptr) {
            GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine: " << *skipReason;
        }
        // A black background gives the space around the boxes a known colour to compare with.
        scene.CreateObject("Environment").AddComponent<Scene::Environment>().Settings.Background = {0, 0, 0,
                                                                                                    1};
    }

    // Window pixel of a canvas point: the window is scaled from 1920 x 1080 keeping its aspect.
    Vector2 Pixel(const PngImage& frame, Vector2 canvasPoint) const {
        // A frame of 960 x 600 gives the smaller scale 0.5; the picture is then 960 x 540 and sits
        // 30 pixels down, so canvas point (0, 1080) becomes window pixel (0, 30).
        const float scale = std::min(frame.Width / 1920.0f, frame.Height / 1080.0f);
        const Vector2 offset =
            (Vector2(frame.Width, frame.Height) - Vector2(1920.0f, 1080.0f) * scale) * 0.5f;
        return Vector2(canvasPoint.x, 1080.0f - canvasPoint.y) * scale + offset;
    }

    Rgb At(const PngImage& frame, Vector2 canvasPoint) const {
        const Vector2 pixel = Pixel(frame, canvasPoint);
        // The cast cuts the fraction off, which picks the pixel that contains the point.
        return PixelAt(frame, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    static inline DesktopFrontEnd* frontEnd = nullptr;
    static inline std::string* skipReason = new std::string;
    Scene::Scene scene;
};

TEST_F(UiRendererPixelTest, PanelButtonAndCyrillicTextAreDrawnWhereTheModelPutsThem) {
    GameObject& root = UI::Canvas::Create(scene).gameObject();
    // The panel covers x 260 to 860 and y 540 to 940. Its children count from its corner, so the
    // button's centre is at (710, 620) and the label starts at x 280.
    GameObject& panel = Box(root, "Panel", {260, 540, 600, 400}, PanelColour);
    Box(panel, "Button", {350, 40, 200, 80}, ButtonColour).AddComponent<UI::Button>();
    GameObject& labelObject = Place(panel, "Label", {20, 290, 560, 90});
    auto& label = labelObject.AddComponent<UI::RichText>();
    label.SetFontSize(48.0f);
    label.SetText("Привет, мир");

    frontEnd->DrawFrame(scene);
    std::string error;
    const std::optional<PngImage> frame = frontEnd->ReadFrame(error);
    // Has to stop the test, as the frame is dereferenced from here on.
    ASSERT_TRUE(frame.has_value()) << error;
    const Rgb panelColour = ToBytes(PanelColour.r, PanelColour.g, PanelColour.b);

    EXPECT_TRUE(Near(At(*frame, {300, 560}), panelColour));
    EXPECT_TRUE(Near(At(*frame, {200, 560}), {0, 0, 0})) << "left of the panel";
    EXPECT_TRUE(Near(At(*frame, {300, 960}), {0, 0, 0})) << "above the panel (canvas y is up)";
    EXPECT_FALSE(Near(At(*frame, {710, 620}), panelColour)) << "the button";

    // Text pixels inside the measured bounds, none right of them.
    const UI::TextBounds bounds = label.Bounds();
    const float left = 280.0f;
    const float top = 540.0f + 290.0f + 90.0f;
    int inside = 0;
    for (float x = left; x < left + bounds.Width; x += 2.0f) {
        for (float y = top - bounds.Height; y < top; y += 2.0f) {
            // Any sample that differs from the panel's colour counts as part of a letter, since
            // nothing else is drawn in the label's area.
            inside += Near(At(*frame, {x, y}), panelColour, 8) ? 0 : 1;
        }
    }
    // Sampling every second unit both ways, more than 40 hits mean real text rather than a few
    // stray pixels.
    EXPECT_GT(inside, 40);
    int outside = 0;
    // Begins 6 units past the measured width, to allow for soft glyph edges, and runs to the
    // label's right edge at x 840.
    for (float x = left + bounds.Width + 6.0f; x < left + 560.0f; x += 2.0f) {
        for (float y = top - bounds.Height; y < top; y += 2.0f) {
            outside += Near(At(*frame, {x, y}), panelColour, 8) ? 0 : 1;
        }
    }
    EXPECT_EQ(outside, 0);
}

// A decoded download is uploaded on first use and drawn the right way up: rows from the top.
TEST_F(UiRendererPixelTest, ARunTimeTextureIsUploadedAndDrawnTopRowUp) {
    constexpr int Side = 8;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool top = y < Side / 2;
            // Four bytes for each pixel, rows from the top: rows 0 to 3 are opaque red and 4 to 7
            // opaque blue, 256 bytes in all.
            rgba.insert(rgba.end(), {std::uint8_t(top ? 255 : 0), 0, std::uint8_t(top ? 0 : 255), 255});
        }
    }
    auto texture = std::make_shared<const Texture>(Side, Side, std::move(rgba));
    GameObject& root = UI::Canvas::Create(scene).gameObject();
    // The white tint leaves the texture's own colours unchanged.
    Box(root, "Picture", {400, 200, 400, 400}, Color(1.0f))
        .GetComponent<UI::Image>()
        ->SetPicture(UI::Picture::FromImage(texture));

    // A single frame is drawn, so the upload has to happen within it for the picture to show.
    frontEnd->DrawFrame(scene);
    std::string error;
    const std::optional<PngImage> frame = frontEnd->ReadFrame(error);
    ASSERT_TRUE(frame.has_value()) << error;
    // The picture covers canvas y 200 to 600, so 500 lies in its upper half and 300 in its lower;
    // an upside-down upload would swap the two colours.
    EXPECT_TRUE(Near(At(*frame, {600, 500}), {255, 0, 0}, 8)) << "the top rows are red";
    EXPECT_TRUE(Near(At(*frame, {600, 300}), {0, 0, 255}, 8)) << "the bottom rows are blue";
}

} // namespace
} // namespace Platform::Render
