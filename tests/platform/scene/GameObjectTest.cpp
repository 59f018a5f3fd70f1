/*
 * Exercises game objects in a scene: component lookup, layers, tags, the active state and weak
 * handles. The hierarchy tests build a chain of three objects with a Recorder on each, which
 * writes its lifecycle calls into a shared journal. A test changes a flag or a parent and compares
 * the journal with the exact list of calls expected, so both the order and the absence of extra
 * calls matter. The journal is cleared between steps where only the next calls are of interest.
 */
#include "platform/scene/GameObject.h"

#include "SceneTestSupport.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Platform::Scene;
using SceneTests::Journal;
using SceneTests::Recorder;

namespace {

class Health : public Component {
public:
    explicit Health(int points = 10) : Points(points) {}
    int Points;
};

// A derived type with other points, used to check that lookups and handle casts follow
// inheritance.
class BossHealth : public Health {
public:
    BossHealth() : Health(100) {}
};

class Hierarchy : public ::testing::Test {
protected:
    // The recorders write into the journal, so it is declared before the scene and is destroyed
    // after it.
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& middle = scene.CreateObject("middle", &root);
    GameObject& leaf = scene.CreateObject("leaf", &middle);

    void SetUp() override {
        for (GameObject* object : {&root, &middle, &leaf}) {
            object->AddComponent<Recorder>(journal);
        }
        // Adding the recorders already logs calls such as Awake; clearing leaves the tests with
        // just what they cause themselves.
        journal.clear();
    }
};

} // namespace

TEST(GameObject, FindsComponentsByTypeHereAndBelow) {
    Platform::Scene::Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    GameObject& hidden = scene.CreateObject("hidden", &child);
    hidden.SetActive(false);

    Health& own = root.AddComponent<Health>(5);
    BossHealth& boss = child.AddComponent<BossHealth>();
    Health& inactive = hidden.AddComponent<Health>(1);

    EXPECT_EQ(root.GetComponent<Health>(), &own);
    EXPECT_EQ(own.Points, 5);
    EXPECT_EQ(child.GetComponent<Health>(), &boss); // a derived type counts
    EXPECT_EQ(root.GetComponent<BossHealth>(), nullptr);
    EXPECT_EQ(root.GetComponent<Transform>(), &root.transform());
    EXPECT_EQ(root.GetComponentInChildren<BossHealth>(), &boss);
    // The search includes the object itself, lists a parent before its child and passes over
    // inactive objects. Passing true brings in the component on the hidden object too.
    EXPECT_EQ(root.GetComponentsInChildren<Health>(), (std::vector<Health*>{&own, &boss}));
    EXPECT_EQ(root.GetComponentsInChildren<Health>(true), (std::vector<Health*>{&own, &boss, &inactive}));
    // The upward search works from an object that is itself inactive.
    EXPECT_EQ(hidden.GetComponentInParent<BossHealth>(), &boss);

    Health& second = root.AddComponent<Health>(7);
    // Two components of one type may sit on the same object, and they are returned in the order
    // they were added.
    EXPECT_EQ(root.GetComponents<Health>(), (std::vector<Health*>{&own, &second}));
    EXPECT_EQ(&own.gameObject(), &root);
    EXPECT_EQ(&own.transform(), &root.transform());
}

TEST(GameObject, LayersOutsideTheRangeAreRefused) {
    SceneTests::LogCapture log;
    Platform::Scene::Scene scene;
    GameObject& object = scene.CreateObject("tile");
    EXPECT_EQ(object.Layer(), Layers::Default);
    object.SetLayer(Layers::MapTiles);
    EXPECT_EQ(object.Layer(), 8);
    object.SetLayer(31);
    EXPECT_EQ(object.Layer(), 31);
    for (int bad : {32, -1}) {
        object.SetLayer(bad);
        // A refused layer keeps the last valid one, here 31, and does not clamp or fall back to
        // the default.
        EXPECT_EQ(object.Layer(), 31);
    }
    EXPECT_EQ(log.Count("is outside 0..31"), 2u);
}

TEST(GameObject, InstanceIdsAreUniqueAndTagsCompare) {
    Platform::Scene::Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    EXPECT_TRUE(a.CompareTag("Untagged"));
    a.SetTag("Tree");
    EXPECT_TRUE(a.CompareTag("Tree"));
    EXPECT_EQ(scene.FindWithTag("Tree"), (std::vector<GameObject*>{&a}));
    EXPECT_EQ(scene.Find("b"), &b);
    EXPECT_EQ(scene.Find("nobody"), nullptr);
}

TEST_F(Hierarchy, DeactivatingAParentDisablesOnlyWhatWasActive) {
    middle.SetActive(false);
    // The parent is told before its child. Only the leaf's state in the hierarchy changes, while
    // its own flag stays true, which is what lets it come back later.
    EXPECT_EQ(journal, (Journal{"middle.OnDisable", "leaf.OnDisable"}));
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());

    journal.clear();
    root.SetActive(false); // middle and leaf were already inactive
    root.SetActive(false); // no change, no calls
    EXPECT_EQ(journal, (Journal{"root.OnDisable"}));

    journal.clear();
    middle.SetActive(true); // still under an inactive root
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(middle.ActiveInHierarchy());

    root.SetActive(true);
    // The middle's own flag was set while the root was inactive, and the leaf's was never cleared,
    // so activating the root enables all three from the top down.
    EXPECT_EQ(journal, (Journal{"root.OnEnable", "middle.OnEnable", "leaf.OnEnable"}));
}

TEST_F(Hierarchy, TheComponentsOwnFlagCombinesWithTheObjects) {
    Recorder& recorder = *leaf.GetComponent<Recorder>();
    recorder.SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"leaf.OnDisable"}));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());

    journal.clear();
    root.SetActive(false);
    recorder.SetEnabled(true); // its object is inactive: nothing to enable yet
    // The leaf is missing from the list because its recorder was already disabled, and setting the
    // flag under an inactive root adds no call.
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "middle.OnDisable"}));

    journal.clear();
    root.SetActive(true);
    EXPECT_EQ(SceneTests::Calls(journal, "OnEnable"), (std::vector<std::string>{"root", "middle", "leaf"}));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveObjectDisables) {
    GameObject& shelf = scene.CreateObject("shelf");
    shelf.SetActive(false);
    leaf.transform().SetParent(&shelf.transform());
    EXPECT_EQ(journal, (Journal{"leaf.OnDisable"}));
    leaf.transform().SetParent(&root.transform());
    // The journal was not cleared between the two moves, so it holds the disable from the first
    // and the enable from the second.
    EXPECT_EQ(journal, (Journal{"leaf.OnDisable", "leaf.OnEnable"}));

    // A component added to an inactive object wakes but is not enabled.
    journal.clear();
    shelf.AddComponent<Recorder>(journal);
    EXPECT_EQ(journal, (Journal{"shelf.Awake"}));
}

TEST(WeakHandles, ConvertAndCastBetweenTypes) {
    Platform::Scene::Scene scene;
    GameObject& object = scene.CreateObject("object");
    BossHealth& boss = object.AddComponent<BossHealth>();

    WeakRef<BossHealth> exact = MakeWeak(boss);
    WeakRef<Component> base = exact; // derived to base
    EXPECT_EQ(base.Get(), &boss);
    EXPECT_EQ(base.As<Health>().Get(), &boss);
    EXPECT_EQ(base.As<Recorder>(), nullptr); // wrong type: null
    EXPECT_TRUE(exact == base);
    EXPECT_EQ(WeakRef<Component>(), nullptr);
    // A bare nullptr carries no type to deduce from, hence the cast.
    EXPECT_EQ(MakeWeak(static_cast<Health*>(nullptr)), nullptr);

    scene.Destroy(boss);
    // A frame of zero length is run after Destroy and before the handles are expected to read
    // null.
    scene.RunFrame(0.0f);
    EXPECT_EQ(exact, nullptr);
    EXPECT_EQ(base.As<Health>(), nullptr);
    EXPECT_NE(object.Handle(), nullptr); // only the component went
}
