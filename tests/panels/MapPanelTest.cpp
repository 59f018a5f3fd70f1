/*
 * Drives a map panel on a test canvas with a world, clock and state machine that the tests
 * control, then checks what it shows and which events it raises. The fixture opens the panel on a
 * 500 x 500 picture, and taps are given as points from the picture's centre. The expected values
 * put ten picture units to a chunk, counted from the lower-left corner. Two taps form a pair by
 * clock time, so the gap before a tap decides whether it marks.
 */
#include "panels/map/MapPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "panels/CountingState.h"
#include "panels/PanelTestSupport.h"
#include "panels/map/IMapPanelWorld.h"
#include "panels/map/MapViewer.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using PanelTests::CountingState;

using Platform::UI::RectTransform;
using TuvraClient::Network::IntPoint;
using TuvraClient::UI::MapPanel;

// A world where the player stands where the test says and the listed chunks are water.
class TestWorld final : public TuvraClient::UI::IMapPanelWorld {
public:
    // The panel reads the position and yaw through the interface on opening, so a test may change
    // the fields after Construct and show the panel again to see the new values.
    IntPoint PlayerChunk() const override { return Chunk; }
    float PlayerYaw() const override { return Yaw; }
    bool ChunkContainsWater(IntPoint chunk) const override {
        // A mark asks about water once, so this count tells how many marks were made even when
        // they all land on the same chunk.
        ++WaterTests;
        return Water.contains({chunk.x, chunk.y});
    }
    IntPoint Chunk{0, 0};
    float Yaw = 0.0f;
    // Coordinates are kept as pairs because std::set needs an ordering, which std::pair supplies.
    std::set<std::pair<int, int>> Water;
    mutable int WaterTests = 0;
};

// Makes a blank picture with four bytes to a pixel; the tests use its size alone. The product is
// computed in int before the cast, and the largest picture here, 2010 x 2010 x 4 = 16,160,400
// bytes, fits.
Platform::UI::Picture MapPicture(int width, int height) {
    return Platform::UI::Picture::FromImage(std::make_shared<Platform::Render::Texture>(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))));
}

class MapPanelTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    // The state machine starts in MapState, so finding Gameplay current later proves that the
    // panel switched it. Maps 0 and 1 have pictures and any other number gives an empty one. The
    // final ten seconds keep a test's first tap well away from the clock's start.
    MapPanelTest() {
        Fsm.ChangeState(MapState);
        Panel.Construct({.MapSettings = {[](int map) {
                             return map == 0   ? MapPicture(500, 500)
                                    : map == 1 ? MapPicture(2010, 2010)
                                               : Platform::UI::Picture{};
                         }},
                         .World = World,
                         .ApplicationFsm = Fsm,
                         .GameplayState = Gameplay,
                         .Clock = Clock});
        Panel.Show(true);
        Panel.AllowTeleport(true);
        Clock.BeginFrame(10.0f);
    }

    // A canvas point of the map picture, from the local point measured from its centre.
    Platform::Scene::Vector2 AtLocal(Platform::Scene::Vector2 local) const {
        return RectTransform::Of(Panel.Map->gameObject())->Rect().Center() + local;
    }
    // The clock moves first, so `seconds` is the gap the panel sees between this tap and the one
    // before it.
    void TapAfter(float seconds, Platform::Scene::Vector2 local) {
        Clock.BeginFrame(seconds);
        Panel.OnMapClicked(AtLocal(local));
    }
    bool Marked() const { return Panel.Circle->gameObject().ActiveSelf(); }
    // Separate from Marked because a chunk of water gets the circle without the button.
    bool TeleportShown() const { return Panel.TeleportButton->gameObject().ActiveSelf(); }

    TestWorld World;
    Platform::Scene::Clock Clock;
    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;
    CountingState Gameplay;
    CountingState MapState;
    MapPanel& Panel = MapPanel::Create(canvas.gameObject());
};

TEST_F(MapPanelTest, OpeningPlacesTheArrowAtThePlayersChunkTurnedTheWayTheyFace) {
    World.Chunk = {12, 40};
    World.Yaw = 90.0f;
    Panel.Show(false);
    Panel.Show(true);
    EXPECT_EQ(Panel.Arrow->AnchoredPosition(), Platform::Scene::Vector2(120.0f, 400.0f));
    // Facing east on a north-up map: turned a quarter clockwise.
    EXPECT_NEAR(Panel.ArrowAngle(), -90.0f, 1e-3f);
    // The arrow lies in the picture's units from its lower-left corner.
    const Platform::UI::Rect picture = RectTransform::Of(Panel.Map->gameObject())->Rect();
    EXPECT_EQ(Panel.Arrow->Rect().Center(), picture.Min() + Platform::Scene::Vector2(120.0f, 400.0f));
}

TEST_F(MapPanelTest, TheArrowIsPlacedOnlyWhenThePanelOpens) {
    // The fixture has already opened the panel at chunk (0, 0), so this change must not show until
    // Show(true) is called again, even though the panel was not hidden in between.
    World.Chunk = {3, 4};
    EXPECT_EQ(Panel.Arrow->AnchoredPosition(), Platform::Scene::Vector2(0.0f));
    Panel.Show(true);
    EXPECT_EQ(Panel.Arrow->AnchoredPosition(), Platform::Scene::Vector2(30.0f, 40.0f));
}

// The third case fixes the rounding: -131.5 and 47.9 lose their fractions toward zero, giving -131
// and 47, and adding half the picture, 250, gives the circle (119, 297). Whole tens of that are
// chunk (11, 29).
TEST_F(MapPanelTest, ADoubleTapMarksTheChunkUnderItMeasuredFromTheLowerLeftCorner) {
    const struct {
        Platform::Scene::Vector2 Local;
        IntPoint Chunk;
        Platform::Scene::Vector2 Circle;
    } cases[] = {
        {{-250.0f, -250.0f}, {0, 0}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {25, 25}, {250.0f, 250.0f}},
        {{-131.5f, 47.9f}, {11, 29}, {119.0f, 297.0f}},
    };
    for (const auto& c : cases) {
        // A full second separates this tap from the previous case's pair, so it begins a new pair
        // and the tap 0.1 s later completes it.
        TapAfter(1.0f, c.Local);
        TapAfter(0.1f, c.Local);
        EXPECT_TRUE(Marked());
        EXPECT_EQ(Panel.SelectedPoint(), c.Chunk);
        EXPECT_EQ(Panel.Circle->AnchoredPosition(), c.Circle);
        EXPECT_TRUE(TeleportShown());
    }
}

TEST_F(MapPanelTest, WaterShowsTheMarkButNoTeleport) {
    World.Water = {{25, 25}};
    TapAfter(1.0f, {0.0f, 0.0f});
    TapAfter(0.1f, {0.0f, 0.0f});
    EXPECT_TRUE(Marked());
    EXPECT_FALSE(TeleportShown());
}

// The gap of 0.5 s is too long and 0.2 s is short enough. A tap that has just marked still counts
// as the first of the next pair, which is why three quick taps give two marks.
TEST_F(MapPanelTest, OnlyTapsWithinTheWindowOfTheOneBeforeMark) {
    TapAfter(1.0f, {});
    TapAfter(0.5f, {});
    EXPECT_EQ(World.WaterTests, 0);
    // Three taps 0.2 s apart: the second and the third each mark.
    TapAfter(0.2f, {});
    TapAfter(0.2f, {});
    EXPECT_EQ(World.WaterTests, 2);
}

TEST_F(MapPanelTest, WithMarkingOffDoubleTapsDoNothing) {
    Panel.AllowTeleport(false);
    TapAfter(1.0f, {});
    TapAfter(0.1f, {});
    EXPECT_FALSE(Marked());
    EXPECT_EQ(World.WaterTests, 0);
}

TEST_F(MapPanelTest, AMarkFromAnEarlierOpeningCannotBeUsed) {
    TapAfter(1.0f, {});
    TapAfter(0.1f, {});
    // Without this check the expectations below would also pass if no mark had ever been made.
    ASSERT_TRUE(TeleportShown());
    Panel.Show(false);
    Panel.Show(true);
    EXPECT_FALSE(TeleportShown());
    EXPECT_FALSE(Marked());
}

TEST_F(MapPanelTest, TheButtonsTeleportToTheMarkAndToTypedCoordinatesAndClose) {
    std::vector<IntPoint> chunks;
    std::vector<Platform::Scene::Vector2> points;
    // The handles are declared after the vectors their lambdas write to, so they are destroyed
    // first.
    auto toChunk = Panel.Teleported.SubscribeScoped([&](IntPoint chunk) { chunks.push_back(chunk); });
    auto toPoint =
        Panel.TeleportedTo.SubscribeScoped([&](Platform::Scene::Vector2 point) { points.push_back(point); });
    // From the lower-left corner the tap is at (10, 20), which is chunk (1, 2).
    TapAfter(1.0f, {-240.0f, -230.0f});
    TapAfter(0.1f, {-240.0f, -230.0f});
    Panel.TeleportButton->OnClick.Raise();
    EXPECT_EQ(chunks, (std::vector<IntPoint>{IntPoint{1, 2}}));

    Panel.TeleportX->SetText("-120.5");
    Panel.TeleportY->SetText(" 40 ");
    Panel.TeleportToButton->OnClick.Raise();
    // Text that is not a number must raise nothing, so `points` still holds just the first, valid
    // pair; the spaces around 40 did no harm.
    Panel.TeleportY->SetText("сорок");
    Panel.TeleportToButton->OnClick.Raise();
    EXPECT_EQ(points, std::vector<Platform::Scene::Vector2>{Platform::Scene::Vector2(-120.5f, 40.0f)});

    Panel.CloseButton->OnClick.Raise();
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
}

TEST_F(MapPanelTest, ChangeMapShowsThatMapsPictureAtItsSize) {
    Panel.ChangeMap(1);
    EXPECT_EQ(RectTransform::Of(Panel.Map->gameObject())->Size(), Platform::Scene::Vector2(2010.0f, 2010.0f));
    // A map without a picture keeps the one shown.
    Panel.ChangeMap(7);
    EXPECT_EQ(RectTransform::Of(Panel.Map->gameObject())->Size(), Platform::Scene::Vector2(2010.0f, 2010.0f));
}

// Goes through the fixture's Click instead of calling OnMapClicked, so it also covers the way a
// press reaches the picture.
TEST_F(MapPanelTest, ARealDoubleTapOnThePictureMarks) {
    const Platform::Scene::Vector2 at = AtLocal({0.0f, 0.0f});
    Click(at);
    Clock.BeginFrame(0.1f);
    Click(at);
    EXPECT_EQ(Panel.SelectedPoint(), (IntPoint{25, 25}));
}

// Spaces around the number and a leading sign are accepted. A decimal comma, trailing letters, an
// exponent and "nan" reject the whole text instead of yielding the part that could be read.
TEST(MapCoordinateTest, CoordinatesArePlainDecimalNumbers) {
    const struct {
        const char* Text;
        std::optional<float> Value;
    } cases[] = {{"12", 12.0f},         {"-3.25", -3.25f},    {" 7 ", 7.0f},         {"+4", 4.0f},
                 {"", std::nullopt},    {"  ", std::nullopt}, {"1,5", std::nullopt}, {"12abc", std::nullopt},
                 {"nan", std::nullopt}, {"1e3", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapPanel::ParseCoordinate(c.Text), c.Value) << c.Text;
    }
}

} // namespace
