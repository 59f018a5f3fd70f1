/*
 * Checks that a transform's world position, rotation and scale follow from its own local values
 * and those of its ancestors, and that setting world values works the local ones out again. Before
 * each test the fixture builds a small tree in one scene: a parent that is moved, turned and
 * scaled, with a child under it. The first tests change local or world values and compare the
 * results within a tolerance, because rotations leave small rounding errors. The later ones change
 * the tree itself: reparenting, refused parents, lookup by path and sibling order.
 */
#include "platform/scene/Transform.h"

#include "SceneTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>

using namespace Platform::Scene;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (ApproximatelyEqual(actual, expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    // Returned rather than asserted here, so that the failure is reported at the calling line with
    // both vectors in the message.
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    // Must stay above the two references: members are initialised in the order of declaration, and
    // CreateObject needs a finished scene, then a finished parent.
    Platform::Scene::Scene scene;
    // A parent at (10, 0, 0), turned 90 degrees to the right, twice as big.
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);

    void SetUp() override {
        parent.transform().SetLocalPosition({10, 0, 0});
        parent.transform().SetLocalRotation(Euler(0, 90, 0));
        parent.transform().SetLocalScale({2, 2, 2});
    }
};

} // namespace

TEST_F(TransformTest, WorldValuesGoThroughAScaledTurnedParent) {
    // The parent doubles (0, 0, 1) to (0, 0, 2), its turn sends +Z to +X, which gives (2, 0, 0),
    // and its position adds 10: (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    child.transform().SetLocalRotation(Euler(0, 90, 0));
    child.transform().SetLocalScale({1, 3, 1});

    EXPECT_TRUE(Near(child.transform().Position(), {12, 0, 0}));
    // The two turns of 90 degrees add up to 180, so forward and right point against the world axes
    // while up stays.
    EXPECT_TRUE(Near(child.transform().Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child.transform().Right(), {-1, 0, 0}));
    EXPECT_TRUE(Near(child.transform().Up(), {0, 1, 0}));
    // Scale multiplies per axis down the tree: 2*1, 2*3, 2*1.
    EXPECT_TRUE(Near(child.transform().LossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(child.transform().EulerAngles(), {0, 180, 0}, 1e-3f));
    EXPECT_TRUE(Near(child.transform().LocalEulerAngles(), {0, 90, 0}, 1e-3f));

    // A grandchild's local point goes through both levels of scale.
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    // Y is the axis of both turns, so only scale acts: 1 * 3 * 2 = 6. TransformPoint on the child
    // must agree, because a grandchild's local position is a point in the child's space.
    grandchild.transform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(Near(grandchild.transform().Position(), {12, 6, 0}));
    EXPECT_TRUE(Near(child.transform().TransformPoint({0, 1, 0}), {12, 6, 0}));
    EXPECT_TRUE(Near(child.transform().InverseTransformPoint({12, 6, 0}), {0, 1, 0}));
}

TEST_F(TransformTest, NonUniformScaleStretchesChildOffsetsAlongTheParentsAxes) {
    // Without the turn the result shows the per-axis scale alone: 10 + 1*1, 1*2 and 1*3.
    parent.transform().SetLocalRotation(IdentityRotation);
    parent.transform().SetLocalScale({1, 2, 3});
    child.transform().SetLocalPosition({1, 1, 1});
    EXPECT_TRUE(Near(child.transform().Position(), {11, 2, 3}));
}

TEST_F(TransformTest, SettingWorldValuesComputesTheLocalOnes) {
    // The offset from the parent is (0, 4, 6). Undoing the turn makes it (-6, 4, 0), and undoing
    // the scale (-3, 2, 0).
    child.transform().SetPosition({10, 4, 6});
    EXPECT_TRUE(Near(child.transform().Position(), {10, 4, 6}));
    EXPECT_TRUE(Near(child.transform().LocalPosition(), {-3, 2, 0}));

    // Facing world yaw 0 under a parent at 90 needs a local yaw of -90, which is reported as 270.
    child.transform().SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(Near(child.transform().Forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(child.transform().LocalEulerAngles(), {0, 270, 0}, 1e-3f));

    // LookAt takes a point and not a direction, hence the added position. The direction (-1, 0, 1)
    // lies 45 degrees to the left: 360 - 45 = 315.
    child.transform().LookAt(child.transform().Position() + Vector3(-1, 0, 1));
    EXPECT_NEAR(child.transform().EulerAngles().y, 315.0f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked) {
    GameObject& loose = scene.CreateObject("loose");
    loose.transform().SetLocalPosition({1, 2, 3});
    loose.transform().SetLocalRotation(Euler(0, 30, 0));

    // With true the world values stay and the local ones are recomputed: the scale becomes 1/2 and
    // the yaw 30 - 90 = -60, which shows as 300 once the parent is gone.
    loose.transform().SetParent(&parent.transform(), true);
    EXPECT_EQ(loose.Parent(), &parent);
    EXPECT_TRUE(Near(loose.transform().Position(), {1, 2, 3}));
    EXPECT_NEAR(loose.transform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_TRUE(Near(loose.transform().LossyScale(), {1, 1, 1}));

    loose.transform().SetParent(nullptr, false);
    EXPECT_EQ(loose.Parent(), nullptr);
    // The local values under the parent became the world values.
    EXPECT_TRUE(Near(loose.transform().LocalScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(loose.transform().EulerAngles().y, 300.0f, 1e-3f);

    // The local scale 0.5 is kept and multiplied by the child's 1 and the parent's 2.
    loose.transform().SetParent(&child.transform(), false);
    EXPECT_TRUE(Near(loose.transform().LossyScale(), {1, 1, 1}));
}

TEST_F(TransformTest, RefusesAParentThatWouldMakeALoop) {
    SceneTests::LogCapture log;
    // Each refused call logs one message and leaves the tree as it was.
    parent.transform().SetParent(&child.transform());
    child.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(log.Count("can't be placed under itself"), 2u);

    // A parent from another scene is refused as well, and the object stays a root in its own
    // scene.
    Platform::Scene::Scene other;
    GameObject& stranger = other.CreateObject("stranger");
    stranger.transform().SetParent(&parent.transform());
    EXPECT_EQ(stranger.Parent(), nullptr);
}

TEST_F(TransformTest, FindsDescendantsByPathAndKeepsSiblingOrder) {
    GameObject& second = scene.CreateObject("second", &parent);
    GameObject& leaf = scene.CreateObject("leaf", &second);

    // Each part of the path goes down one level, and a part without a match gives null.
    EXPECT_EQ(parent.transform().Find("second/leaf"), &leaf.transform());
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
    EXPECT_EQ(parent.transform().Find("leaf"), nullptr); // only direct children by plain name
    EXPECT_EQ(parent.transform().Find("second/missing"), nullptr);
    EXPECT_TRUE(leaf.transform().IsChildOf(parent.transform()));
    EXPECT_EQ(leaf.transform().Root(), &parent.transform());

    // Siblings count from 0 in the order of creation: child, then second.
    EXPECT_EQ(second.transform().SiblingIndex(), 1u);
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &second.transform());
    EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&second, &child}));
    second.transform().SetAsLastSibling();
    EXPECT_EQ(parent.transform().GetChild(1), &second.transform());
    // An index past the last child gives null.
    EXPECT_EQ(parent.transform().GetChild(5), nullptr);
}
