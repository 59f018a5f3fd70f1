/*
 * Drives a model made of separate parts through keyed clips and checks the resulting local
 * transforms. A parameter set on the Animator selects what plays: Speed blends the locomotion
 * cycles, a bool holds a layer on, and a trigger plays a layer once. Most tests advance the
 * PartAnimator directly with Step, so the times in them are exact, while the visibility test runs
 * whole scene frames. The clips have simple shapes, so an expected angle or height can be worked
 * out by hand from the time and the layer weight.
 */
#include "platform/scene/PartAnimator.h"

#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using Platform::Scene::AnimatorParameterType;
using Platform::Scene::PartAnimator;
using Platform::Scene::PartClip;
using Platform::Scene::Vector3;

// A leg that swings about x: idle holds it at 0, walk from -20 to 20 degrees, run from -40 to 40, over
// one-second cycles; an arm lifted by a looping "Chop" layer and a one-shot "Collect" layer.
PartClip Swing(const char* name, float amplitude, float length = 1.0f, bool loop = true) {
    // The first and last keys are equal, so a looping swing has no jump where it starts over. The
    // top is reached at half the length.
    PartClip clip{name, length, loop, {}};
    clip.Tracks.push_back({"Leg",
                           {{0.0f, {-amplitude, 0, 0}, {}},
                            {length / 2, {amplitude, 0, 0}, {}},
                            {length, {-amplitude, 0, 0}, {}}}});
    return clip;
}

PartClip Lift(const char* name, float length, bool loop) {
    // Both keys are the same, so the pose does not depend on time and the arm shows the layer
    // weight alone: its height is 1.2 + 0.5 * weight.
    PartClip clip{name, length, loop, {}};
    clip.Tracks.push_back({"Arm", {{0.0f, {90, 0, 0}, {0, 0.5f, 0}}, {length, {90, 0, 0}, {0, 0.5f, 0}}}});
    return clip;
}

struct AnimatedBody {
    AnimatedBody() {
        auto& body = World.CreateObject("Body");
        World.CreateObject("Leg", &body);
        World.CreateObject("Arm", &body).transform().SetLocalPosition({0.3f, 1.2f, 0.0f});
        Parameters = &body.AddComponent<Platform::Scene::Animator>();
        Parameters->AddParameter("Speed", AnimatorParameterType::Float);
        Parameters->AddParameter("Chop", AnimatorParameterType::Bool);
        Parameters->AddParameter("Collect", AnimatorParameterType::Trigger);
        // This guard stays in scope until the constructor ends, so the PartAnimator is added and
        // given its clips and layers under it. It has to come before AddComponent.
        Platform::Scene::Scene::DeferredAwake deferred(World);
        Parts = &body.AddComponent<PartAnimator>();
        Parts->Locomotion = {{0.0f, "idle"}, {0.5f, "walk"}, {1.0f, "run"}};
        Parts->Clips = {Swing("idle", 0.0f), Swing("walk", 20.0f), Swing("run", 40.0f),
                        Lift("chop", 0.5f, true), Lift("pickup", 0.6f, false)};
        // The order here gives the indices used with LayerWeight: 0 is the Chop layer and 1 the
        // Collect layer.
        Parts->Layers = {{PartAnimator::Layer::Kind::Bool, "Chop", "chop"},
                         {PartAnimator::Layer::Kind::Trigger, "Collect", "pickup"}};
        Parts->FadeTime = 0.2f;
    }

    float LegAngle() const {
        // Angles are read back in one turn, so a swing to -20 arrives as 340; values above 180 are
        // folded to negative ones.
        const float x = World.Find("Leg")->transform().LocalEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    const Platform::Scene::Transform& Arm() const { return World.Find("Arm")->transform(); }

    Platform::Scene::Scene World;
    Platform::Scene::Animator* Parameters = nullptr;
    PartAnimator* Parts = nullptr;
};

TEST(PartAnimatorTest, SpeedBlendsTheNeighbouringCyclesInOnePhase) {
    struct Case {
        float Speed;
        float Angle;
    };
    // A quarter cycle in, every swing is at its midpoint; half a cycle in, at its top.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 10.0f}, Case{0.5f, 20.0f}, Case{0.75f, 30.0f},
                          Case{1.0f, 40.0f}, Case{1.5f, 40.0f}}) {
        // A new body per case starts its clock at zero, so no phase carries over from the case
        // before.
        AnimatedBody fresh;
        fresh.Parameters->SetFloat("Speed", c.Speed);
        fresh.Parts->Step(0.5f);
        EXPECT_NEAR(fresh.LegAngle(), c.Angle, 1e-3f) << "speed " << c.Speed;
    }
}

TEST(PartAnimatorTest, ABoolLayerFadesInLoopsAndFadesOutToTheRestPose) {
    AnimatedBody body;
    auto* Parameters = body.Parameters;
    auto* Parts = body.Parts;
    const auto Arm = [&body]() -> const Platform::Scene::Transform& { return body.Arm(); };
    Parameters->SetBool("Chop", true);
    Parts->Step(0.1f);
    // A step of 0.1 is half of the 0.2 fade, so the arm has risen by half of 0.5, from 1.2 to
    // 1.45.
    EXPECT_NEAR(Parts->LayerWeight(0), 0.5f, 1e-5f);
    EXPECT_NEAR(Arm().LocalPosition().y, 1.45f, 1e-5f);
    // Two seconds are four lengths of the chop clip; the layer must still hold the arm, because
    // the bool is still set.
    Parts->Step(2.0f);
    EXPECT_NEAR(Arm().LocalEulerAngles().x, 90.0f, 1e-3f);
    Parameters->SetBool("Chop", false);
    // The step is longer than the fade, so the weight must stop at 0 and not go below it.
    Parts->Step(0.3f);
    EXPECT_FLOAT_EQ(Parts->LayerWeight(0), 0.0f);
    EXPECT_NEAR(Arm().LocalPosition().y, 1.2f, 1e-5f);
}

TEST(PartAnimatorTest, ATriggerPlaysItsClipOnceAndIsConsumed) {
    AnimatedBody body;
    auto* Parameters = body.Parameters;
    auto* Parts = body.Parts;
    const auto Arm = [&body]() -> const Platform::Scene::Transform& { return body.Arm(); };
    Parameters->SetTrigger("Collect");
    // A step as long as the fade brings the layer to full weight at once, and the trigger is
    // already used up.
    Parts->Step(0.2f);
    EXPECT_FALSE(Parameters->GetTrigger("Collect"));
    EXPECT_FLOAT_EQ(Parts->LayerWeight(1), 1.0f);
    // The clip is now 0.5 into its 0.6 length, so it still plays at full weight and lifts the arm
    // to 1.2 + 0.5 = 1.7.
    Parts->Step(0.3f);
    EXPECT_FLOAT_EQ(Parts->LayerWeight(1), 1.0f);
    EXPECT_NEAR(Arm().LocalPosition().y, 1.7f, 1e-5f);
    Parts->Step(0.4f);
    EXPECT_FLOAT_EQ(Parts->LayerWeight(1), 0.0f) << "the clip ended; the fade is one step long here";
    EXPECT_NEAR(Arm().LocalPosition().y, 1.2f, 1e-5f);
    Parts->Step(1.0f);
    EXPECT_FLOAT_EQ(Parts->LayerWeight(1), 0.0f) << "played once";
}

// A model no camera may see keeps its clocks, fades and triggers but is left as it stands; the first
// frame a camera may see it, it takes the pose it would have had if it had been posed all along.
TEST(PartAnimatorTest, AModelOutOfViewIsPosedExactlyAgainWhenACameraMaySeeIt) {
    AnimatedBody watched;
    AnimatedBody hidden;
    // Returns the camera's transform so that the test can turn it later. Each body lives in its
    // own scene and so has its own camera.
    const auto aim = [](AnimatedBody& body, const Vector3& at) -> Platform::Scene::Transform& {
        auto& eye = body.World.CreateObject("Camera");
        eye.AddComponent<Platform::Scene::Camera>();
        eye.transform().SetPosition({0, 1, -6});
        eye.transform().LookAt(at);
        return eye.transform();
    };
    aim(watched, {0, 1, 0});
    // The camera stands at z -6 and the body at 0, so aiming at z -12 turns it exactly away from
    // the body.
    Platform::Scene::Transform& away = aim(hidden, {0, 1, -12});
    for (AnimatedBody* body : {&watched, &hidden}) {
        body->Parameters->SetFloat("Speed", 0.5f);
        body->Parameters->SetBool("Chop", true);
        body->Parameters->SetTrigger("Collect");
    }
    // Both scenes get the same number of equal frames, so their clocks can be compared directly.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            watched.World.RunFrame(0.07f);
            hidden.World.RunFrame(0.07f);
        }
    };
    // Four frames make 0.28 s, longer than the 0.2 fade but shorter than the 0.6 pickup clip, so
    // both layers are in play.
    frames(4);
    EXPECT_FLOAT_EQ(hidden.LegAngle(), 0.0f) << "not posed while out of view";
    // This is still the position the constructor gave the arm.
    EXPECT_EQ(hidden.Arm().LocalPosition(), Vector3(0.3f, 1.2f, 0.0f));
    EXPECT_FALSE(hidden.Parameters->GetTrigger("Collect")) << "the trigger is consumed all the same";
    EXPECT_FLOAT_EQ(hidden.Parts->LayerWeight(0), watched.Parts->LayerWeight(0));
    EXPECT_NE(watched.LegAngle(), 0.0f);

    // One frame after the camera turns back, the poses must match at once, with no fade or
    // catching up.
    away.LookAt({0, 1, 0});
    frames(1);
    EXPECT_NEAR(hidden.LegAngle(), watched.LegAngle(), 1e-4f);
    EXPECT_NEAR(glm::distance(hidden.Arm().LocalPosition(), watched.Arm().LocalPosition()), 0.0f, 1e-5f);
    EXPECT_NEAR(hidden.Arm().LocalEulerAngles().x, watched.Arm().LocalEulerAngles().x, 1e-3f);
}

} // namespace
