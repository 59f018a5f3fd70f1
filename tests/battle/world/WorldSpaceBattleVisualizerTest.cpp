/*
 * Checks the field from battle state to picture and from tap to request: the layout of the cells,
 * how fighters are placed, walk and are dressed, who is selected, and what taps on cells, the
 * marker and obstacles lead to. Tests send states through the fixture and compare the objects of
 * the view with the cells they belong to. Placement is visible as soon as a state arrives, while
 * walking needs frames. Before tapping, tests run a frame so that the camera stands where the
 * projection expects it.
 */
#include "battle/world/WorldSpaceBattleVisualizer.h"

#include "battle/world/CellMarker.h"
#include "battle/world/WorldBattleObstacle.h"
#include "battle/world/WorldFieldFixture.h"
#include "characters/effects/VisualEffect.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/ParticleSystem.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::WorldSpaceBattle {
namespace {

using WorldSpaceBattleVisualizerTest = WorldFieldFixture;

bool Near(const Vector3& a, const Vector3& b, float within = 1e-4f) {
    return glm::distance(a, b) < within;
}

// Builds the grid directly, without a battle state. Columns run along +x one unit apart, rows go
// towards -z by 0.875, and the odd row starts half a cell further right.
TEST_F(WorldSpaceBattleVisualizerTest, ATwoByTwoFieldShiftsOddRowsByHalfACellAndIsCentred) {
    view.BuildGrid(2, 2);
    ASSERT_EQ(view.CellCount(), 4u);
    const float s = view.Cell({0, 0})->Size().x;
    EXPECT_NEAR(s, 1.0f, 1e-4f) << "cells one unit apart touch along their flat sides";
    const Vector3 expected[] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {s / 2, 0.0f, -0.875f}, {1 + s / 2, 0.0f, -0.875f}};
    const IntPoint points[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Vector3 mean(0.0f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Near(CellLocal(points[k]), expected[k])) << k;
        EXPECT_EQ(view.Cell(points[k])->Point, points[k]);
        mean += expected[k] / 4.0f;
    }
    // The grid is moved back by the mean of its cells, so that their centre falls on its parent's
    // origin. Here the mean is (0.75, 0, -0.4375), which puts the grid at (-0.75, 0, 0.4375).
    EXPECT_TRUE(Near(view.Grid().transform().LocalPosition(), -mean));

    // A rebuild replaces every cell.
    HexCell* old = view.Cell({1, 1});
    view.BuildGrid(3, 1);
    EXPECT_TRUE(old->gameObject().IsDestroyed());
    EXPECT_EQ(view.CellCount(), 3u);
    EXPECT_EQ(view.Cell({1, 1}), nullptr);
    // Three cells at x = 0, 1 and 2 have their mean at 1.
    EXPECT_TRUE(Near(view.Grid().transform().LocalPosition(), {-1.0f, 0.0f, 0.0f}));
}

TEST_F(WorldSpaceBattleVisualizerTest, AFighterWalksFromItsPreviousCellAndANewOneStandsOnItsOwn) {
    State(Fighter(LocalPlayer, {1, 1}, 0) + "," + Fighter("9", {3, 2}, 1));
    EXPECT_TRUE(Near(FighterOf(LocalPlayer).transform().LocalPosition(), CellLocal({1, 1})));
    Frames(1);

    // The second state moves the player by one cell, brings in fighter 11 and leaves out fighter
    // 9, so one message covers walking, arriving and disappearing.
    State(Fighter(LocalPlayer, {2, 1}, 0) + "," + Fighter("11", {0, 0}, 1));
    CharController& walker = FighterOf(LocalPlayer);
    EXPECT_TRUE(Near(walker.transform().LocalPosition(), CellLocal({1, 1}))) << "placed on the old cell";
    EXPECT_EQ(walker.CurrentAction(), Gameplay::TargetAction::Move);
    CharController& newcomer = FighterOf("11");
    EXPECT_TRUE(Near(newcomer.transform().LocalPosition(), CellLocal({0, 0})));
    EXPECT_EQ(newcomer.CurrentAction(), Gameplay::TargetAction::None);
    EXPECT_EQ(view.FighterOf("9"), nullptr);
    EXPECT_EQ(view.BattleCamera().Target(), &walker.gameObject());
    // Standing on its cell, the newcomer looks at the first fighter of the other side.
    const Vector3 towards =
        glm::normalize(view.Cell({2, 1})->transform().Position() - view.Cell({0, 0})->transform().Position());
    EXPECT_GT(glm::dot(newcomer.transform().Forward(), towards), 0.999f);

    // Two seconds are enough to walk one unit. The walker may stop up to its stopping distance of
    // 0.1 short, which still leaves it at least 0.9 from the old cell, hence the 0.8 below.
    Frames(40);
    const Vector3 cell = view.Cell({2, 1})->transform().Position();
    EXPECT_LT(glm::distance(walker.transform().Position(), cell), 0.1f);
    EXPECT_GT(glm::distance(walker.transform().Position(), view.Cell({1, 1})->transform().Position()), 0.8f);
    EXPECT_EQ(walker.CurrentAction(), Gameplay::TargetAction::None) << "arrived and stopped";
}

TEST_F(WorldSpaceBattleVisualizerTest, FightersAreHalfSizedUnlabelledCharactersAndRaceSixHasAHalvedCapsule) {
    // A plain character straight from the factory, used as the measure for scale and capsule. It
    // is of race 1 and serves for the race 6 cases too.
    const CharController& model = factory.Create(1, 1, true);
    const auto* modelCapsule = model.gameObject().GetComponent<Platform::Physics::CapsuleCollider>();
    ASSERT_NE(modelCapsule, nullptr);
    struct Case {
        const char* Id;
        int Race;
        int Freeze;
        // The share of the model's capsule in the capsule's own units, apart from the halved
        // transform: race 1 keeps 1.0 although the fighter is drawn at half size.
        float CapsuleShare;
        bool Frozen;
    };
    // Of the freeze values 0, 1 and 2 used here, just 1 brings the effect; case 22 is there to
    // show that 2 does not.
    const Case cases[] = {{"21", 1, 0, 1.0f, false}, {"22", 6, 2, 0.5f, false}, {"23", 6, 1, 0.5f, true}};
    std::string fighters;
    for (int k = 0; k < 3; ++k) {
        // The fighters stand in columns 0, 2 and 4 of row 2, the widest spread that still fits a
        // field 5 cells wide.
        fighters += (k == 0 ? "" : ",") + Fighter(cases[k].Id, {2 * k, 2}, 1, cases[k].Race, cases[k].Freeze);
    }
    State(fighters);
    for (const Case& c : cases) {
        const CharController& fighter = FighterOf(c.Id);
        EXPECT_TRUE(Near(fighter.transform().LocalScale(), model.transform().LocalScale() * 0.5f)) << c.Id;
        EXPECT_FLOAT_EQ(fighter.StoppingDistance, 0.1f) << c.Id;
        EXPECT_EQ(fighter.Uid(), c.Id);
        EXPECT_EQ(fighter.gameObject().Name(), std::string("User ") + c.Id);
        EXPECT_EQ(fighter.Label(), nullptr) << "no name label";
        EXPECT_TRUE(fighter.transform().IsChildOf(view.Grid().transform()));
        const auto* capsule = fighter.gameObject().GetComponent<Platform::Physics::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FLOAT_EQ(capsule->Radius(), modelCapsule->Radius() * c.CapsuleShare) << c.Id;
        EXPECT_FLOAT_EQ(capsule->Height(), modelCapsule->Height() * c.CapsuleShare) << c.Id;
        const auto* effect = fighter.gameObject().GetComponentInChildren<Gameplay::VisualEffect>();
        EXPECT_EQ(effect != nullptr, c.Frozen) << c.Id;
        if (effect != nullptr) {
            EXPECT_TRUE(Near(effect->transform().LocalPosition(), Vector3(0.0f)));
            EXPECT_LT(effect->Lifetime(), 0.0f) << "lives as long as its particles";
            const auto* particles =
                effect->gameObject().GetComponentInChildren<Platform::Scene::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_TRUE(particles->EmitsFromMeshes());
        }
    }
}

TEST_F(WorldSpaceBattleVisualizerTest, TheSelectionStaysOnTheSameOpponentOrFallsToTheFirstEnemy) {
    std::vector<std::string> selected;
    // The subscription has to outlive the states below, since it is what records each selection in
    // order.
    auto subscription =
        controller.PlayerSelected.SubscribeScoped([&](const Battle::BattleController::Fighter& fighter) {
            selected.push_back(fighter.id.value_or(""));
        });
    const std::string own = Fighter(LocalPlayer, {1, 1}, 0);
    State(own + "," + Fighter("A", {3, 1}, 1) + "," + Fighter("B", {3, 3}, 2));
    Frames(1);
    // Aimed 0.45 above the feet to hit the body; the ray then meets fighter B and not just the
    // cell beneath it.
    TapAt(FighterOf("B").transform().Position() + Vector3(0.0f, 0.45f, 0.0f));
    State(own + "," + Fighter("A", {3, 1}, 1) + "," + Fighter("B", {4, 3}, 2));
    State(own + "," + Fighter("A", {3, 1}, 1));
    State(own);
    // In order: the first state picks A as the first enemy, the tap picks B, the second state
    // selects B again although it moved, and the third falls back to A because B is gone. The last
    // state has no enemy and raises nothing, so the previous selection stays A.
    EXPECT_EQ(selected, (std::vector<std::string>{"A", "B", "B", "A"}));
    EXPECT_EQ(controller.SelectedPlayerId(), std::nullopt)
        << "a state with only the player's side selects nobody";
    EXPECT_EQ(view.PrevSelectedPlayerId(), "A");
}

TEST_F(WorldSpaceBattleVisualizerTest, AFreeCellShowsTheMarkerAndATapOnTheMarkerSendsTheStep) {
    State(Fighter(LocalPlayer, {1, 1}, 0) + "," + Fighter("9", {3, 1}, 1));
    Frames(1);
    // Throws away whatever was sent while the battle was set up, so the checks below count just
    // the steps caused by taps.
    SentSteps();
    // Beside the fighter's feet, on its own cell: a fighter's cell is no step.
    TapAt(view.Cell({3, 1})->transform().Position() + Vector3(0.35f, 0.0f, 0.0f));
    EXPECT_EQ(view.Marker(), nullptr);
    TapCell({0, 2});
    ASSERT_NE(view.Marker(), nullptr);
    EXPECT_EQ(view.Marker()->Point, (IntPoint{0, 2}));
    TapCell({3, 3});
    Frames(1);
    ASSERT_NE(view.Marker(), nullptr);
    EXPECT_EQ(view.Marker()->Point, (IntPoint{3, 3})) << "a second free cell moves the marker";
    EXPECT_TRUE(Near(view.Marker()->transform().Position(), view.Cell({3, 3})->transform().Position()));
    EXPECT_TRUE(SentSteps().empty()) << "pressing cells sends nothing";

    // The marker lies over its cell: the tap's ray meets both, and the marker wins.
    TapAt(view.Marker()->transform().Position() + Vector3(0.0f, 0.03f, 0.0f));
    const std::vector<MoveRequest> sent = SentSteps();
    // Asserted and not just expected, as the lines below read the first element. Exactly one
    // request also shows that the tap was not handled twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].x, "3");
    EXPECT_EQ(sent[0].y, "3");
    EXPECT_EQ(sent[0].bid, "b1");
    EXPECT_EQ(view.Marker(), nullptr);
    // A further frame gives a late press of the cell the chance to bring the marker back.
    Frames(1);
    EXPECT_EQ(view.Marker(), nullptr) << "the cell behind the marker is not pressed";
}

TEST_F(WorldSpaceBattleVisualizerTest, AnObstacleTapReachesThePendingCellSpellAndItsCellTakesNoMarker) {
    State(Fighter(LocalPlayer, {1, 1}, 0) + "," + Fighter("9", {3, 1}, 1), R"({"x":1,"y":2},{"x":4,"y":2})");
    ASSERT_EQ(view.Obstacles().size(), 2u);
    EXPECT_EQ(view.Obstacles()[0]->Point, (IntPoint{1, 2}));
    EXPECT_TRUE(Near(view.Obstacles()[1]->transform().LocalPosition(), CellLocal({4, 2})));
    Frames(1);
    SentSteps();
    // The first tap comes with no spell waiting, so it shows what an obstacle does by itself.
    TapAt(view.Obstacles()[0]->transform().Position() + Vector3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(view.Marker(), nullptr) << "an obstacle's cell is not a step";

    std::vector<IntPoint> cast;
    // Leaves a callback waiting for a cell. The same tap as before now hands it the obstacle's
    // cell, (1, 2), and still sends no step.
    Magic.SelectCellToCast.Raise([&cast](IntPoint cell) { cast.push_back(cell); });
    TapAt(view.Obstacles()[0]->transform().Position() + Vector3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(cast, (std::vector<IntPoint>{{1, 2}}));
    EXPECT_TRUE(SentSteps().empty());

    // A state without the obstacle array keeps them; an empty array removes them.
    State(Fighter(LocalPlayer, {1, 1}, 0), std::nullopt);
    EXPECT_EQ(view.Obstacles().size(), 2u);
    State(Fighter(LocalPlayer, {1, 1}, 0), "");
    EXPECT_TRUE(view.Obstacles().empty());
}

TEST_F(WorldSpaceBattleVisualizerTest, PiecesOffTheFieldAreLeftOutAndTheRestIsShown) {
    // On a field of 5 by 4, x runs from 0 to 4 and y from 0 to 3, so (9, 9) and (-1, 0) are off it
    // while (2, 3) is in the last row.
    State(Fighter(LocalPlayer, {1, 1}, 0) + "," + Fighter("9", {9, 9}, 1), R"({"x":-1,"y":0},{"x":2,"y":3})");
    EXPECT_NE(view.FighterOf(LocalPlayer), nullptr);
    EXPECT_EQ(view.FighterOf("9"), nullptr);
    ASSERT_EQ(view.Obstacles().size(), 1u);
    // The skipped obstacle takes no slot, so the second item of the message is at index 0.
    EXPECT_EQ(view.Obstacles()[0]->Point, (IntPoint{2, 3}));
}

TEST_F(WorldSpaceBattleVisualizerTest, AHiddenFieldIgnoresTaps) {
    State(Fighter(LocalPlayer, {1, 1}, 0));
    Frames(1);
    // The pixel is worked out while the field is still shown, over a free cell where a tap would
    // otherwise set the marker. TapAt would project only after the field is hidden.
    const std::optional<Vector2> pixel = view.BattleCamera().View().WorldToScreenPoint(
        view.Cell({0, 2})->transform().Position(), ScreenPixels);
    ASSERT_TRUE(pixel.has_value());
    view.Show(false);
    taps.ActionTap.Raise(Vector3(pixel->x, pixel->y, 0.0f));
    EXPECT_EQ(view.Marker(), nullptr);
}

} // namespace
} // namespace TuvraClient::WorldSpaceBattle
