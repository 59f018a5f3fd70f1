/*
 * Pins down the conventions of the rotation and angle helpers: which way a positive angle turns,
 * the order of the three Euler turns, and the ranges in which angles are read back. Rotations are
 * compared by what they do to the axes, because a quaternion and its negative are different
 * numbers for the same turn. Tables of inputs and expected results carry most of the tests, with
 * failures labelled by their input. Degenerate inputs, such as a zero direction or a look
 * direction along up, have their own cases.
 */
#include "platform/scene/Math.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform::Scene;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    if (ApproximatelyEqual(actual, expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    auto text = [](const Vector3& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    };
    return ::testing::AssertionFailure() << "got " << text(actual) << ", expected " << text(expected);
}

// Two rotations are the same when they turn every axis the same way.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // Checking Right, Up and Forward is enough, since a rotation is fixed by where it takes the
    // axes. The first axis that differs is returned with its message.
    for (const Vector3& axis : {Axis::Right, Axis::Up, Axis::Forward}) {
        if (auto same = Near(a * axis, b * axis, 1e-4f); !same) {
            return same;
        }
    }
    return ::testing::AssertionSuccess();
}

struct TurnCase {
    Vector3 Angles;
    Vector3 Input;
    Vector3 Expected;
};

} // namespace

TEST(EulerConventions, ReferenceTurnsOfAxes) {
    // For {30, 45, 60} on Forward: the z turn leaves it alone, the x turn gives (0, -0.5, 0.866),
    // and the y turn spreads 0.866 over x and z as 0.866 * 0.7071 = 0.6124 each.
    const std::vector<TurnCase> cases = {
        {{0, 90, 0}, Axis::Forward, {1, 0, 0}},
        {{90, 0, 0}, Axis::Forward, {0, -1, 0}}, // positive x looks down
        {{0, 0, 90}, Axis::Up, {-1, 0, 0}},
        {{30, 45, 60}, Axis::Forward, {0.6124f, -0.5f, 0.6124f}},
        {{30, 45, 60}, Axis::Right, {0.6597f, 0.75f, -0.0474f}},
        {{0, -90, 0}, Axis::Forward, {-1, 0, 0}},
        {{0, 180, 0}, Axis::Right, {-1, 0, 0}},
        {{-90, 0, 0}, Axis::Up, {0, 0, -1}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE("Euler(" + std::to_string(c.Angles.x) + ", " + std::to_string(c.Angles.y) + ", " +
                     std::to_string(c.Angles.z) + ")");
        EXPECT_TRUE(Near(Euler(c.Angles) * c.Input, c.Expected));
    }
}

TEST(EulerConventions, AppliesZThenXThenY) {
    // Roll, then pitch, then yaw: the rotation is Ry * Rx * Rz.
    const Vector3 angles{30, 45, 60};
    // In a quaternion product the right factor acts first, so this reads backwards from the order
    // of the turns.
    const Quaternion composed = Euler(0, angles.y, 0) * Euler(angles.x, 0, 0) * Euler(0, 0, angles.z);
    EXPECT_TRUE(SameRotation(Euler(angles), composed));

    // The order shows in the result: pitch 90 then yaw 90 keeps forward pointing down...
    EXPECT_TRUE(Near(Euler(90, 90, 0) * Axis::Forward, {0, -1, 0}));
    // ...and roll 90 then pitch 90 takes right through up to forward.
    EXPECT_TRUE(Near(Euler(90, 0, 90) * Axis::Right, {0, 0, 1}));
}

TEST(EulerConventions, ReadsBackEachAngleInOneTurn) {
    // Angles come back in [0, 360): -20 reads as 340, 370 as 10. Pitches between -90 and 90 are
    // used, because a steeper pitch has an equal rotation with other angles and would not have to
    // read back as it was given.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{30, 45, 60}, {30, 45, 60}},     {{-20, 0, 0}, {340, 0, 0}},         {{0, -90, 0}, {0, 270, 0}},
        {{10, 370, -30}, {10, 10, 330}},  {{-45, 200, 100}, {315, 200, 100}}, {{0, 0, 0}, {0, 0, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{89, 10, 20}, {89, 10, 20}},
    };
    for (const auto& [angles, expected] : cases) {
        SCOPED_TRACE(std::to_string(angles.x) + ", " + std::to_string(angles.y) + ", " +
                     std::to_string(angles.z));
        const Vector3 read = ToEuler(Euler(angles));
        EXPECT_TRUE(Near(read, expected, 2e-2f));
        for (int i = 0; i < 3; ++i) {
            // The range is half open, so a full turn must read as 0 and not as 360.
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
    }
}

TEST(EulerConventions, ReadBackAtStraightUpOrDownStillGivesTheSameRotation) {
    // At a pitch of 90 or -90 the y and z turns share one line, so many angle triples describe the
    // same rotation. Reading back puts the whole turn into y and leaves z at 0: {90, 30, 20}
    // equals {90, 10, 0}. The angles therefore cannot be compared with the input, only the
    // rotations.
    for (const Vector3& angles : {Vector3{90, 30, 20}, Vector3{-90, 100, 0}, Vector3{90, 0, 45}}) {
        const Vector3 read = ToEuler(Euler(angles));
        EXPECT_TRUE(SameRotation(Euler(read), Euler(angles)));
        EXPECT_FLOAT_EQ(read.z, 0.0f);
    }
}

TEST(Heading, IsAtan2OfXAndZInOneTurn) {
    // Height plays no part: {1, 5, 1} has the heading of {1, 0, 1}, and a vertical direction gives
    // 0. A negative atan2 result is moved up by a turn, so {-1, 0, 0} is 270 and not -90.
    const std::vector<std::pair<Vector3, float>> cases = {
        {{0, 0, 1}, 0.0f},    {{1, 0, 0}, 90.0f}, {{0, 0, -1}, 180.0f}, {{-1, 0, 0}, 270.0f},
        {{-1, 0, 1}, 315.0f}, {{1, 5, 1}, 45.0f}, {{0, 1, 0}, 0.0f},
    };
    for (const auto& [direction, heading] : cases) {
        EXPECT_NEAR(Heading(direction), heading, 1e-3f);
    }
    // The heading of a turned forward axis is the turn's y angle.
    EXPECT_NEAR(Heading(Euler(0, 123, 0) * Axis::Forward), 123.0f, 1e-3f);
}

TEST(LookRotation, ForwardIsTheDirectionAndUpStaysInItsPlane) {
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, -1, 1}, {0, 1, 0}},  {{3, 4, -5}, {0, 1, 0}},
        {{0, 0, 5}, {0, 2, 0}}, {{1, 1, 0}, {1, 0, 0}}, {{-2, 0, -2}, {0, 1, 1}},
    };
    for (const auto& [forward, up] : cases) {
        SCOPED_TRACE("forward (" + std::to_string(forward.x) + ", " + std::to_string(forward.y) + ", " +
                     std::to_string(forward.z) + ")");
        // Neither direction has to be of unit length or at right angles to the other; the table
        // holds both kinds of input.
        const Quaternion rotation = LookRotation(forward, up);
        const Vector3 turnedUp = rotation * Axis::Up;
        EXPECT_TRUE(Near(rotation * Axis::Forward, glm::normalize(forward), 1e-4f));
        // The cross product is normal to the plane of both inputs, so a zero dot product means the
        // turned up lies in that plane. It would also be zero for an upside-down result, which the
        // next check rules out.
        EXPECT_NEAR(glm::dot(turnedUp, glm::cross(forward, up)), 0.0f, 1e-4f); // in the plane of f and up
        EXPECT_GT(glm::dot(turnedUp, up), 0.0f);                               // on up's side
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    }
}

TEST(LookRotation, MatchesEulerAnglesOfTheDirection) {
    EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0)));
    // Looking down gives a positive pitch, in line with the table of reference turns.
    EXPECT_TRUE(Near(ToEuler(LookRotation({0, -1, 1})), {45, 0, 0}));
    EXPECT_TRUE(Near(ToEuler(LookRotation({-1, 0, 1})), {0, 315, 0}));
}

TEST(LookRotation, DegenerateInputsGiveAUsableRotation) {
    // A zero direction has nothing to look at and gives the identity instead of a NaN from
    // normalising it.
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), IdentityRotation));
    // Forward along up: the shortest turn from z, which looks straight up (pitch -90).
    const Quaternion straightUp = LookRotation({0, 3, 0}, {0, 1, 0});
    EXPECT_TRUE(Near(straightUp * Axis::Forward, {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Near(straightUp * Axis::Up, {0, 0, -1}, 1e-4f));
}

TEST(RotationInterpolation, NlerpAndSlerpFollowTheShorterArc) {
    const Quaternion from = Euler(0, 0, 0);
    const Quaternion to = Euler(0, 90, 0);
    // Both functions run through the same checks, so they must share one signature. The blends
    // compared with exact angles use 0, 0.5 and 1, where the two methods agree; in between, Nlerp
    // does not turn at an even speed.
    for (auto* interpolate : {&Nlerp, &Slerp}) {
        EXPECT_TRUE(SameRotation(interpolate(from, to, 0.0f), from));
        EXPECT_TRUE(SameRotation(interpolate(from, to, 1.0f), to));
        EXPECT_TRUE(SameRotation(interpolate(from, to, 0.5f), Euler(0, 45, 0)));
        // -q is the same rotation; the path must not go the long way round.
        EXPECT_TRUE(SameRotation(interpolate(from, -to, 0.5f), Euler(0, 45, 0)));
        // t is clamped.
        EXPECT_TRUE(SameRotation(interpolate(from, to, 3.0f), to));
        EXPECT_NEAR(glm::length(interpolate(from, Euler(10, 200, 30), 0.3f)), 1.0f, 1e-5f);
    }
    // Across 350 -> 10 degrees of yaw, the middle is 0, not 180.
    EXPECT_NEAR(DeltaAngle(0.0f, ToEuler(Nlerp(Euler(0, 350, 0), Euler(0, 10, 0), 0.5f)).y), 0.0f, 1e-2f);
}

TEST(ScalarHelpers, MoveTowardsStopsAtTheTarget) {
    struct Case {
        float Current, Target, MaxDelta, Expected;
    };
    for (const Case& c :
         std::vector<Case>{{0, 10, 3, 3}, {0, 2, 3, 2}, {5, 0, 2, 3}, {1, 1, 1, 1}, {-4, -10, 1, -5}}) {
        EXPECT_FLOAT_EQ(MoveTowards(c.Current, c.Target, c.MaxDelta), c.Expected);
    }
    // The distance is 5 and the step 2, so the point goes 2 / 5 of the way: (1.2, 1.6, 0).
    EXPECT_TRUE(Near(MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.0f), {1.2f, 1.6f, 0}));
    EXPECT_TRUE(Near(MoveTowards(Vector3(0), Vector3(3, 4, 0), 10.0f), {3, 4, 0}));
    // Equal points have no direction between them; the result must be the point itself and not a
    // division by zero.
    EXPECT_TRUE(Near(MoveTowards(Vector3(1), Vector3(1), 0.5f), Vector3(1)));
}

TEST(ScalarHelpers, ClampAngleBringsOneTurnBackThenClamps) {
    struct Case {
        float Angle, Min, Max, Expected;
    };
    // -370 gains one turn and 370 loses one before clamping. -725 becomes -365, which the wide
    // limits let through unchanged.
    const std::vector<Case> cases = {
        {-370, -400, 400, -10}, {370, 0, 400, 10}, {50, -20, 30, 30},
        {-30, -20, 80, -20},    {10, -20, 80, 10}, {-725, -400, 400, -365}, // only one turn is added
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ClampAngle(c.Angle, c.Min, c.Max), c.Expected) << "angle " << c.Angle;
    }
}

TEST(ScalarHelpers, WrapAndDeltaAngle) {
    EXPECT_FLOAT_EQ(WrapAngle(-20), 340);
    EXPECT_FLOAT_EQ(WrapAngle(720), 0);
    EXPECT_FLOAT_EQ(WrapAngle(-1e-7f), 0); // rounds onto 360, which is not in [0, 360)
    // The difference is signed and takes the short way: from 350 to 10 is 20, not -340, and
    // swapping the two changes the sign.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
}
