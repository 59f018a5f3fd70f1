/*
 * Tests the scene's live lists of components by type, and the order and reliability of the
 * per-frame Update and LateUpdate calls. The RoleList tests ask for a list, change the scene and
 * compare the names of the owners, which makes order and duplicates visible. The FrameCalls tests
 * run frames and compare counters or the lines that recorders write to a shared journal. Several
 * of them change the scene while a frame is walking it, since that is where lists and walks can go
 * out of step.
 */
#include "SceneTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform::Scene;

namespace {

class Marker : public Component {};
// Derived from Marker so that it has to show up in both the Marker list and its own.
class SpecialMarker : public Marker {};
class Other : public Component {};

// An object with two markers appears twice, so the result shows components, not distinct objects.
std::vector<std::string> OwnersOf(const std::vector<Marker*>& markers) {
    std::vector<std::string> owners;
    for (const Marker* marker : markers) {
        owners.push_back(marker->gameObject().Name());
    }
    return owners;
}

using Owners = std::vector<std::string>;

TEST(RoleList, HoldsEveryLiveComponentOfTheTypeInTheOrderAdded) {
    Scene scene;
    GameObject& older = scene.CreateObject("older");
    scene.CreateObject("newer").AddComponent<Marker>();
    // Added after the marker on "newer", though its object is older: the list follows the order in
    // which components were added, not that of the objects.
    older.AddComponent<Marker>();
    older.AddComponent<Other>();
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<SpecialMarker>();
    hidden.SetActive(false);
    scene.CreateObject("disabled").AddComponent<Marker>().SetEnabled(false);

    // The first call finds what exists; later additions join at the end.
    const std::vector<Marker*>& markers = scene.RoleList<Marker>();
    EXPECT_EQ(OwnersOf(markers), (Owners{"newer", "older", "hidden", "disabled"}));
    scene.CreateObject("late").AddComponent<SpecialMarker>();
    older.AddComponent<Marker>();
    // The same list is handed out again, so the reference taken earlier shows the later additions
    // without a new request.
    EXPECT_EQ(&scene.RoleList<Marker>(), &markers);
    EXPECT_EQ(OwnersOf(markers), (Owners{"newer", "older", "hidden", "disabled", "late", "older"}));
    // This type is asked for only now, so its list is built from what exists: the markers on
    // "hidden" and "late".
    EXPECT_EQ(scene.RoleList<SpecialMarker>().size(), 2u);
    EXPECT_EQ(scene.RoleList<Other>().size(), 1u);
}

TEST(RoleList, ComponentsBeingDestroyedLeaveAtOnce) {
    Scene scene;
    // Asking while the scene is empty sets up the list first, so what follows tests additions and
    // removals on an existing list.
    scene.RoleList<Marker>();
    GameObject& parent = scene.CreateObject("parent");
    scene.CreateObject("child", &parent).AddComponent<Marker>();
    Marker& single = scene.CreateObject("single").AddComponent<Marker>();
    scene.CreateObject("kept").AddComponent<Marker>();

    // Marking the parent also takes out the child's marker, before any frame has run; the next
    // line marks a single component and leaves its object alone.
    scene.Destroy(parent);
    scene.Destroy(single);
    // A component added to an object that is already being destroyed must not join the list
    // either.
    parent.AddComponent<Marker>();
    {
        // Opens a batch in which new objects have not yet awoken, which is the state
        // DiscardUnawoken works on. The discarded marker must leave no entry behind.
        Scene::DeferredAwake batch(scene);
        GameObject& unfinished = scene.CreateObject("unfinished");
        unfinished.AddComponent<Marker>();
        scene.DiscardUnawoken(unfinished);
    }
    EXPECT_EQ(OwnersOf(scene.RoleList<Marker>()), Owners{"kept"});

    // The frame frees the marked objects; the list must not change a second time.
    scene.RunFrame(0.1f);
    EXPECT_EQ(OwnersOf(scene.RoleList<Marker>()), Owners{"kept"});
    scene.CreateObject("after").AddComponent<Marker>();
    EXPECT_EQ(OwnersOf(scene.RoleList<Marker>()), (Owners{"kept", "after"}));
}

// Counts its own frame calls; which ones it has is chosen by the derived classes below.
struct Calls {
    int Updates = 0;
    int LateUpdates = 0;
};

// Overrides Update alone, and its counterpart below LateUpdate alone, so each call has to arrive
// without the other being present.
class UpdateOnly : public Component {
public:
    explicit UpdateOnly(Calls& calls) : _calls(calls) {}

protected:
    void Update() override { ++_calls.Updates; }

private:
    Calls& _calls;
};

class LateUpdateOnly : public Component {
public:
    explicit LateUpdateOnly(Calls& calls) : _calls(calls) {}

protected:
    void LateUpdate() override { ++_calls.LateUpdates; }

private:
    Calls& _calls;
};

TEST(FrameCalls, AComponentWithOneOfThemKeepsGettingIt) {
    Scene scene;
    Calls early;
    Calls late;
    GameObject& object = scene.CreateObject("object");
    object.AddComponent<UpdateOnly>(early);
    object.AddComponent<LateUpdateOnly>(late);
    object.AddComponent<Marker>();
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(0.1f);
    }
    EXPECT_EQ(early.Updates, 3);
    EXPECT_EQ(late.LateUpdates, 3);

    // Disabled for a while, then back: nothing is lost meanwhile.
    object.SetActive(false);
    scene.RunFrame(0.1f);
    object.SetActive(true);
    scene.RunFrame(0.1f);
    // Three frames, none while hidden and one after coming back make 4.
    EXPECT_EQ(early.Updates, 4);
    EXPECT_EQ(late.LateUpdates, 4);
}

TEST(FrameCalls, RunInTheOrderOfTheObjectsThenOfTheComponents) {
    SceneTests::Journal journal;
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    scene.CreateObject("second").AddComponent<SceneTests::Recorder>(journal);
    scene.CreateObject("third");
    // Added after the recorder on "second", but expected to run before it, because the walk goes
    // by the order of the objects.
    first.AddComponent<SceneTests::Recorder>(journal);
    scene.RunFrame(0.1f);
    // Added during a frame to an older object: joins from the next phase, still in object order.
    scene.Find("second")->GetComponent<SceneTests::Recorder>()->OnUpdate = [&] {
        if (scene.Find("third")->GetComponent<SceneTests::Recorder>() == nullptr) {
            scene.Find("third")->AddComponent<SceneTests::Recorder>(journal);
            first.AddComponent<SceneTests::Recorder>(journal);
        }
    };
    journal.clear();
    scene.RunFrame(0.1f);
    EXPECT_EQ(SceneTests::Calls(journal, "Update"), (Owners{"first", "second"}));
    // "first" appears twice as it now has two recorders, and "third" joins last although its
    // recorder was added before the second one of "first".
    EXPECT_EQ(SceneTests::Calls(journal, "LateUpdate"), (Owners{"first", "first", "second", "third"}));
}

// A later component destroyed by an earlier one, then a half-made template undone, inside an Update:
// the walk neither touches the freed components nor updates the doomed one.
TEST(FrameCalls, AWalkSurvivesWhatItsStepsUndoAndDestroy) {
    SceneTests::Journal journal;
    Scene scene;
    auto& maker = scene.CreateObject("maker").AddComponent<SceneTests::Recorder>(journal);
    auto& victim = scene.CreateObject("victim").AddComponent<SceneTests::Recorder>(journal);
    scene.CreateObject("bystander").AddComponent<SceneTests::Recorder>(journal);
    // A whole frame runs first so that all three are started and in the walk before the maker
    // interferes.
    scene.RunFrame(0.1f);
    maker.OnUpdate = [&] {
        // Destroys only the component, further along in the walk that is running now; its object
        // stays in the scene.
        scene.Destroy(victim);
        {
            Scene::DeferredAwake batch(scene);
            GameObject& unfinished = scene.CreateObject("unfinished");
            unfinished.AddComponent<SceneTests::Recorder>(journal);
            scene.DiscardUnawoken(unfinished);
        }
    };
    journal.clear();
    scene.RunFrame(0.1f);
    EXPECT_EQ(SceneTests::Calls(journal, "Update"), (Owners{"maker", "bystander"}));
    EXPECT_EQ(SceneTests::Calls(journal, "LateUpdate"), (Owners{"maker", "bystander"}));
    EXPECT_EQ(scene.Find("unfinished"), nullptr);
}

} // namespace
