/*
 * Checks a branch that falls when the player walks into its trigger and disappears a few seconds
 * later. The fixture places the branch with a trigger collider and runs one frame, so that it is
 * set up before a walker comes. WalkIn then produces the contact and RunFor lets simulated time
 * pass in fixed steps. The Rigidbody is the sign of a drop: it is absent until a matching collider
 * enters.
 */
#include "environment/scenery/TriggerBranchSnowdrift.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <string>

namespace Environment::Weather {
namespace {

using Platform::Scene::Vector3;

constexpr Vector3 BranchPlace{0.0f, 2.0f, 0.0f};
constexpr float Step = 0.1f;

struct TriggerBranchSnowdriftTest : ::testing::Test {
    TriggerBranchSnowdriftTest() {
        Platform::Scene::GameObject& object = scene.CreateObject("branch");
        object.transform().SetPosition(BranchPlace);
        object.AddComponent<Platform::Physics::BoxCollider>().SetTrigger(true);
        object.AddComponent<TriggerBranchSnowdrift>();
        branch = object.Handle();
        scene.RunFrame(Step);
    }

    // A collider with `tag` that walks into the branch's trigger.
    Platform::Scene::GameObject& WalkIn(const std::string& tag) {
        Platform::Scene::GameObject& walker = scene.CreateObject("walker");
        walker.SetTag(tag);
        walker.transform().SetPosition({20.0f, 2.0f, 0.0f});
        walker.AddComponent<Platform::Physics::BoxCollider>();
        scene.RunFrame(Step);
        walker.transform().SetPosition(BranchPlace);
        scene.RunFrame(Step);
        return walker;
    }

    void RunFor(double seconds) {
        // One second takes ten steps of 0.1. The small margin keeps rounding in the sum from
        // adding an eleventh.
        for (double spent = 0.0; spent < seconds - 1e-9; spent += Step) {
            scene.RunFrame(Step);
        }
    }

    Platform::Scene::Scene scene;
    Platform::Physics::PhysicsWorld physics{scene};
    Platform::Scene::ObjectHandle branch;
};

TEST_F(TriggerBranchSnowdriftTest, APlayerDropsTheBranchWhichIsGoneFiveSecondsLater) {
    WalkIn("Player");
    ASSERT_TRUE(branch);
    const auto* body = branch->GetComponent<Platform::Physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 15000.0f);
    RunFor(1.0);
    EXPECT_LT(branch->transform().Position().y, BranchPlace.y - 1.0f);
    // Together with the first second this makes 4.8 s since the contact; the 0.3 s that follow
    // bring it to 5.1 s and past the removal.
    RunFor(3.8);
    EXPECT_TRUE(branch) << "still there before 5 s";
    RunFor(0.3);
    EXPECT_FALSE(branch);
}

// The order matters: with the mass already at 15000 the same push would give only about -0.000013,
// far from the expected -0.2.
TEST_F(TriggerBranchSnowdriftTest, TheFirstPushIsTenNewtonsOnTheUnitMassBeforeItTurnsHeavy) {
    WalkIn("Player");
    const auto* body = branch->GetComponent<Platform::Physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The push: -10 · 0.02 s / 1 kg; gravity has not acted yet (it acts in the next Update).
    EXPECT_NEAR(body->Velocity().y, -0.2f, 1e-5f);
}

TEST_F(TriggerBranchSnowdriftTest, AColliderTaggedOtherwiseLeavesItInPlace) {
    // The lower-case "player" shows that the tag must match in case as well.
    for (const char* tag : {"Untagged", "player", "Enemy"}) {
        SCOPED_TRACE(tag);
        scene.Destroy(WalkIn(tag));
    }
    // Six seconds is longer than the five after which a dropped branch is gone, so a late removal
    // would show too.
    RunFor(6.0);
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->transform().Position(), BranchPlace);
    EXPECT_EQ(branch->GetComponent<Platform::Physics::Rigidbody>(), nullptr);
}

} // namespace
} // namespace Environment::Weather
