/*
 * Checks that a change to one transform reaches everything below it in the hierarchy and nothing
 * beside or above it. The tests observe this in three ways: through change serials, through
 * listeners, and through cached world values compared with a fresh calculation. They share a small
 * tree in which `root` holds `child` and `sibling`, `child` holds `grandchild`, and `far` stands
 * apart until a test joins it to the others.
 */
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform::Scene;

namespace {

// Keeps the transform passed with each notification, so a test can check whom it was about as well
// as whether it came.
class CountingListener : public Transform::ChangeListener {
public:
    void OnTransformChanged(Transform& transform) override { Heard.push_back(&transform); }
    std::vector<Transform*> Heard;
};

class TransformChangeTest : public ::testing::Test {
protected:
    // The references below are initialised in declaration order, so the scene comes first and each
    // parent precedes its children.
    Platform::Scene::Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    GameObject& sibling = scene.CreateObject("sibling", &root);
    GameObject& far = scene.CreateObject("far");
};

// Serials come from one counter shared by all transforms. A change gives the moved transform and
// its descendants the same newest serial, while the parent and sibling keep their old ones.
TEST_F(TransformChangeTest, AChangeStampsTheTransformAndEveryDescendant) {
    const std::uint64_t before = Transform::LatestChangeSerial();
    const std::uint64_t rootSerial = root.transform().ChangeSerial();
    const std::uint64_t siblingSerial = sibling.transform().ChangeSerial();

    child.transform().SetLocalPosition({1, 2, 3});
    const std::uint64_t serial = Transform::LatestChangeSerial();
    EXPECT_GT(serial, before);
    EXPECT_EQ(child.transform().ChangeSerial(), serial);
    EXPECT_EQ(grandchild.transform().ChangeSerial(), serial);
    EXPECT_EQ(root.transform().ChangeSerial(), rootSerial);
    EXPECT_EQ(sibling.transform().ChangeSerial(), siblingSerial);

    // Reading and reordering siblings change nothing spatial.
    (void)grandchild.transform().Position();
    sibling.transform().SetAsFirstSibling();
    EXPECT_EQ(Transform::LatestChangeSerial(), serial);
}

TEST_F(TransformChangeTest, ListenersHearOfChangesFromAboveAndOfTheLayer) {
    CountingListener listener;
    grandchild.transform().AddChangeListener(listener);
    // The repeated registration is deliberate: the single removal at the end must be enough to
    // silence the listener.
    grandchild.transform().AddChangeListener(listener);
    auto heardOnlyItsOwn = [&] {
        // The emptiness check is needed because `all_of` is true for an empty list. The number of
        // notifications is not checked, and the list is cleared so that each step is judged alone.
        const bool heard = !listener.Heard.empty() &&
                           std::all_of(listener.Heard.begin(), listener.Heard.end(),
                                       [&](const Transform* t) { return t == &grandchild.transform(); });
        listener.Heard.clear();
        return heard;
    };

    root.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(heardOnlyItsOwn());
    grandchild.SetLayer(Layers::MapTiles);
    EXPECT_TRUE(heardOnlyItsOwn());
    child.transform().SetParent(&far.transform());
    EXPECT_TRUE(heardOnlyItsOwn());
    sibling.transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(listener.Heard.empty());

    grandchild.transform().RemoveChangeListener(listener);
    root.transform().SetPosition({6, 0, 0});
    // `child` was moved under `far` above, so `far` is now an ancestor of `grandchild` and `root`
    // is not. This is the move that would still reach a registered listener.
    far.transform().SetPosition({6, 0, 0});
    EXPECT_TRUE(listener.Heard.empty());
}

// The cached world values after each change match the ones computed through the parents' matrices.
TEST_F(TransformChangeTest, CachedWorldValuesFollowEveryKindOfChange) {
    struct Case {
        std::string Label;
        std::function<void()> Change;
    };
    // The cases run in order on the same objects without a reset, so each change builds on those
    // before it and their order matters.
    const std::vector<Case> cases = {
        {"root moved",
         [&] {
             root.transform().SetPosition({3, 1, -2});
         }},
        {"root turned",
         [&] {
             root.transform().SetEulerAngles({10, 40, 0});
         }},
        {"root scaled",
         [&] {
             root.transform().SetLocalScale({2, 1, 3});
         }},
        {"child moved in world space",
         [&] {
             child.transform().SetPosition({-4, 0, 7});
         }},
        {"child turned in world space", [&] { child.transform().SetRotation(Euler(0, -30, 15)); }},
        {"far re-parented over it", [&] { root.transform().SetParent(&far.transform(), false); }},
        {"far moved",
         [&] {
             // `far` is now the parent of `root`, so this change must pass through `root` and
             // `child` to reach `grandchild`.
             far.transform().SetPosition({0, 9, 0});
         }},
        {"child taken out, keeping its world pose", [&] { child.transform().SetParent(nullptr); }},
    };
    // The offset makes turns and scales of the parents move `grandchild`; at its parent's origin
    // it would stay put when `child` turns.
    grandchild.transform().SetLocalPosition({0, 0, 2});
    far.transform().SetLocalScale({1, 2, 1});
    for (const Case& c : cases) {
        (void)grandchild.transform().Position(); // fills the cache before the change
        c.Change();
        Matrix4 expected(1.0f);
        for (const Transform* t = &grandchild.transform(); t != nullptr; t = t->Parent()) {
            // Each parent's matrix goes on the left, so after the first case this gives root *
            // child * grandchild. It uses the current local matrices and none of the cached world
            // values.
            expected = t->LocalMatrix() * expected;
        }
        const Vector3 position = grandchild.transform().Position();
        // Column 3 of the matrix is its translation, which is the world position.
        EXPECT_TRUE(ApproximatelyEqual(position, Vector3(expected[3]), 1e-4f))
            << c.Label << ": (" << position.x << ", " << position.y << ", " << position.z << ")";
        const Matrix4 matrix = grandchild.transform().LocalToWorldMatrix();
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(ApproximatelyEqual(Vector3(matrix[column]), Vector3(expected[column]), 1e-4f))
                << c.Label << ", column " << column;
        }
        // The world position is where the local origin lands, so transforming it back must give
        // zero.
        const Vector3 back = grandchild.transform().InverseTransformPoint(position);
        EXPECT_TRUE(ApproximatelyEqual(back, Vector3(0.0f), 1e-3f)) << c.Label;
    }
}

} // namespace
