/*
 * Checks how a scenery piece decides whether to stay, where it is scattered and how it is turned.
 * Each Spawn takes its draws from an injected random source: a fixed one where exact numbers
 * matter, a seeded one where shares and ranges are tested. The work happens in the first frame
 * after the component is added, so fields are set before RunFrame. A losing piece is gone when
 * that frame ends, which is why survival is read through object handles.
 */
#include "environment/scenery/Spawn.h"

#include "environment/scenery/SceneryRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <vector>

namespace Environment::Weather {
namespace {

using Platform::Scene::Vector3;

// Draws that are set in advance: the same value, point and rotation every time.
class FixedDraws final : public IRandomSource {
public:
    float Draw = 0.0f;
    Vector3 Point{0.0f};
    Platform::Scene::Quaternion Turn = Platform::Scene::Euler(0.0f, 0.0f, 0.0f);

    float Value() override { return Draw; }
    Vector3 InsideUnitSphere() override { return Point; }
    Platform::Scene::Quaternion Rotation() override { return Turn; }
};

// Builds a scene of its own, runs one frame and counts the pieces left. A handle turns false once
// its object is destroyed, so it can be asked after the frame where a plain reference could not.
// The random source belongs to the caller and carries its state from piece to piece.
int Survivors(float probability, IRandomSource& random, int pieces) {
    Platform::Scene::Scene scene;
    std::vector<Platform::Scene::ObjectHandle> made;
    for (int i = 0; i < pieces; ++i) {
        Platform::Scene::GameObject& piece = scene.CreateObject("tuft");
        // Despite the field's name the value is a fraction: 0.3 keeps about 30 % of the pieces.
        piece.AddComponent<Spawn>(random).ProbabilityPercentage = probability;
        made.push_back(piece.Handle());
    }
    scene.RunFrame(0.02f);
    int alive = 0;
    for (const auto& piece : made) {
        alive += piece ? 1 : 0;
    }
    return alive;
}

TEST(SpawnTest, KeepsAPieceWithItsChanceOnASeededSource) {
    struct Case {
        float Probability;
        int AtLeast;
        int AtMost;
    };
    // 2,000 seeded draws: 30 % keeps about 600 (a binomial spread of about 20).
    for (const Case& c : {Case{0.3f, 540, 660}, Case{1.0f, 2000, 2000}, Case{0.0f, 0, 0}}) {
        SCOPED_TRACE(c.Probability);
        // Seeded anew for each case, so the counts do not depend on the order of the cases. The
        // first bounds are 600 ± 60, about three spreads.
        SceneryRandom random(7u);
        const int alive = Survivors(c.Probability, random, 2000);
        EXPECT_GE(alive, c.AtLeast);
        EXPECT_LE(alive, c.AtMost);
    }
}

TEST(SpawnTest, WithNoChanceOnlyADrawOfExactlyZeroKeepsThePiece) {
    FixedDraws random;
    random.Draw = 0.0f;
    EXPECT_EQ(Survivors(0.0f, random, 3), 3);
    // Just above zero, the draw is greater than the chance of 0 and all three pieces go.
    random.Draw = 1e-7f;
    EXPECT_EQ(Survivors(0.0f, random, 3), 0);
    // The draw equal to the chance keeps it: only a greater one loses.
    random.Draw = 0.3f;
    EXPECT_EQ(Survivors(0.3f, random, 3), 3);
}

TEST(SpawnTest, ScattersInXAndZKeepingHeightAndTurnsKeepingTilt) {
    Platform::Scene::Scene scene;
    FixedDraws random;
    random.Draw = 0.9f; // loses the draw: the piece is scattered and turned all the same
    random.Point = {0.5f, 0.8f, -0.25f};
    random.Turn = Platform::Scene::Euler(40.0f, 75.0f, 10.0f);
    Platform::Scene::GameObject& tile = scene.CreateObject("tile");
    tile.transform().SetPosition({100.0f, 0.0f, 50.0f});
    Platform::Scene::GameObject& piece = scene.CreateObject("flower", &tile);
    piece.transform().SetLocalPosition({1.0f, 0.15f, 2.0f});
    piece.transform().SetEulerAngles({20.0f, 0.0f, 5.0f});
    auto& spawn = piece.AddComponent<Spawn>(random);
    spawn.OffsetPosition = 2.0f;
    std::vector<Vector3> seen;
    // The losing piece no longer exists after the frame, so its place and rotation are copied in
    // LateUpdate, after the scatter and before the removal.
    scene.AddFrameHook(Platform::Scene::FramePhase::LateUpdate, [&] {
        seen = {piece.transform().LocalPosition(), piece.transform().EulerAngles()};
    });
    const Platform::Scene::ObjectHandle handle = piece.Handle();
    scene.RunFrame(0.02f);
    ASSERT_EQ(seen.size(), 2u);
    // The point times the offset replaces x and z instead of being added: 0.5 · 2 = 1.0 and -0.25
    // · 2 = -0.5, where z had been 2. The point's y of 0.8 is ignored and the height stays 0.15.
    EXPECT_NEAR(seen[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(seen[0].y, 0.15f, 1e-5f);
    EXPECT_NEAR(seen[0].z, -0.5f, 1e-5f);
    // Of the drawn rotation (40, 75, 10) only the turn about y is taken; the tilt of 20 and 5 is
    // the piece's own.
    EXPECT_NEAR(seen[1].x, 20.0f, 1e-3f);
    EXPECT_NEAR(seen[1].y, 75.0f, 1e-3f);
    EXPECT_NEAR(seen[1].z, 5.0f, 1e-3f);
    EXPECT_FALSE(handle);
}

TEST(SpawnTest, WithoutRandomPositionStaysInPlace) {
    Platform::Scene::Scene scene;
    // The default draw of 0 is never greater than the chance, so the piece survives and can be
    // read after the frame. With scattering on, x and z would both become 0.9 · 5 = 4.5.
    FixedDraws random;
    random.Point = {0.9f, 0.0f, 0.9f};
    Platform::Scene::GameObject& piece = scene.CreateObject("flower");
    piece.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& spawn = piece.AddComponent<Spawn>(random);
    spawn.RandomPosition = false;
    spawn.OffsetPosition = 5.0f;
    scene.RunFrame(0.02f);
    EXPECT_EQ(piece.transform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(SpawnTest, SeededSourceDrawsInsideTheirRanges) {
    SceneryRandom random(3u);
    for (int i = 0; i < 500; ++i) {
        const float value = random.Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        const Vector3 point = random.InsideUnitSphere();
        // A squared length of at most 1 means a length of at most 1, so no root is needed.
        EXPECT_LE(point.x * point.x + point.y * point.y + point.z * point.z, 1.0f);
        const Platform::Scene::Quaternion turn = random.Rotation();
        EXPECT_NEAR(turn.w * turn.w + turn.x * turn.x + turn.y * turn.y + turn.z * turn.z, 1.0f, 1e-5f);
    }
    SceneryRandom again(3u);
    SceneryRandom same(3u);
    EXPECT_EQ(again.Value(), same.Value());
}

} // namespace
} // namespace Environment::Weather
