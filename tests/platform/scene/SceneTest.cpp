/*
 * Tests the frame loop of a scene: the order of its phases, when components start, update and are
 * destroyed, and how the loop copes with changes and failures while it runs. Recorders, tickables
 * and hooks write to one journal per test, and the expected result is that journal or the lines of
 * one call picked out of it. Many tests clear the journal after the set-up, so the lines written
 * by Awake and OnEnable don't get in the way. Destruction is the recurring theme: it is marked at
 * once but carried out near the end of a frame.
 */
#include "platform/scene/Scene.h"

#include "SceneTestSupport.h"
#include "platform/scene/AsyncProvider.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Platform::Scene;
using SceneTests::Calls;
using SceneTests::Journal;
using SceneTests::Recorder;

namespace {

using Names = std::vector<std::string>;

// Writes its line before running the optional Action, so a tick that throws or removes others is
// still recorded.
class NamedTickable : public ITickable {
public:
    NamedTickable(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    std::function<void()> Action;
    void Tick() override {
        _journal.push_back("tick " + _name);
        if (Action) {
            Action();
        }
    }

private:
    Journal& _journal;
    std::string _name;
};

// Writes one journal line from each hook of interest to the frame order.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(Journal& journal) : _journal(journal) {}

protected:
    void Start() override { _journal.push_back("start"); }
    void Update() override { _journal.push_back("update"); }
    void LateUpdate() override { _journal.push_back("late update"); }
    void OnDestroy() override { _journal.push_back("destroy"); }

private:
    Journal& _journal;
};

// Waits twice so that one routine marks two places in the frame: the routine phase and the end
// after drawing.
Routine ProbeRoutine(Journal& journal) {
    co_await WaitFrame();
    journal.push_back("routine");
    co_await WaitForEndOfFrame();
    journal.push_back("end of frame");
}

// Fails in each Update, to show that an exception stays with the component that threw it.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

} // namespace

TEST(FrameLoop, RunsThePhasesInOrder) {
    Journal journal;
    Platform::Scene::Scene scene;
    NamedTickable session(journal, "session");
    NamedTickable input(journal, "input");
    NamedTickable controller(journal, "controller");
    // Registered in this order, and the tick lines are expected in the same order.
    for (NamedTickable* tickable : {&session, &input, &controller}) {
        scene.AddTickable(*tickable);
    }
    scene.AddFrameHook(FramePhase::Input, [&] { journal.push_back("input"); });
    GameObject& probe = scene.CreateObject("probe");
    probe.AddComponent<PhaseProbe>(journal);
    // The body runs to its first wait right here, before any frame, and so resumes in the routine
    // phase of the first one.
    scene.CreateObject("runner").AddComponent<AsyncProvider>().StartAsync(ProbeRoutine(journal));
    scene.AddFrameHook(FramePhase::Triggers, [&] {
        journal.push_back("triggers");
        // Marked in the trigger phase, yet "destroy" is expected only after drawing and the
        // routine's end of frame. The hook on DeferredDestroy then runs after the components have
        // been told.
        scene.Destroy(probe);
    });
    scene.AddFrameHook(FramePhase::Draw, [&] { journal.push_back("draw"); });
    scene.AddFrameHook(FramePhase::DeferredDestroy, [&] { journal.push_back("after destroys"); });

    scene.RunFrame(0.016f);

    EXPECT_EQ(journal,
              (Journal{"input", "tick session", "tick input", "tick controller", "start", "update", "routine",
                       "late update", "triggers", "draw", "end of frame", "destroy", "after destroys"}));
}

TEST(FrameLoop, StartRunsOnceBeforeTheFirstUpdateAndWaitsForEnabling) {
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(journal);
    GameObject& b = scene.CreateObject("b");
    Recorder& late = b.AddComponent<Recorder>(journal);
    // Disabled before the first frame, so its Start is held back while the recorder of "a" runs
    // normally.
    late.SetEnabled(false);
    journal.clear();

    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    // Two frames, but one Start: the second frame goes straight to Update.
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    late.SetEnabled(true);
    scene.RunFrame(0.1f);
    // OnEnable is written by SetEnabled itself, before the frame begins. Start follows in the
    // frame's start phase, ahead of the Update of both objects, so b.Start comes before a.Update.
    EXPECT_EQ(journal,
              (Journal{"b.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(FrameLoop, HiddenObjectsStartWhenShownInTheOrderTheyWereMade) {
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& first = scene.CreateObject("first");
    first.AddComponent<Recorder>(journal);
    GameObject& second = scene.CreateObject("second");
    second.AddComponent<Recorder>(journal);
    // Hidden before any frame has run, so both are still waiting for their Start and the two
    // frames below must not call it.
    first.SetActive(false);
    second.SetActive(false);
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    journal.clear();

    // Shown in reverse order on purpose: OnEnable follows the order of showing, Start the order of
    // making.
    second.SetActive(true);
    first.SetActive(true);
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"second.OnEnable", "first.OnEnable", "first.Start", "second.Start",
                                "first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));

    // Hidden and shown again, a started component does not start twice.
    first.SetActive(false);
    scene.RunFrame(0.1f);
    first.SetActive(true);
    // Cleared after showing the object again, so its second OnEnable is not in the expected lines.
    journal.clear();
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST(FrameLoop, ObjectsMadeDuringAPhaseJoinFromTheNextPhase) {
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& maker = scene.CreateObject("maker");
    Recorder& recorder = maker.AddComponent<Recorder>(journal);
    int made = 0;
    recorder.OnUpdate = [&] {
        // The counter lets this happen in the first Update only; otherwise each frame would add
        // another object.
        if (made++ == 0) {
            // Made during Update: no Update this frame, but Start and LateUpdate.
            scene.CreateObject("spawn").AddComponent<Recorder>(journal);
            maker.AddComponent<Recorder>(journal);
        }
    };
    scene.RunFrame(0.1f);
    EXPECT_EQ(Calls(journal, "Update"), (Names{"maker"}));
    // Starts follow the order in which the recorders were added, so the second one of "maker"
    // comes after "spawn".
    EXPECT_EQ(Calls(journal, "Start"), (Names{"maker", "spawn", "maker"}));
    // Within a phase the walk goes by objects, so both recorders of "maker" come before "spawn",
    // unlike in the starts above.
    EXPECT_EQ(Calls(journal, "LateUpdate"), (Names{"maker", "maker", "spawn"}));

    journal.clear();
    scene.RunFrame(0.1f);
    EXPECT_EQ(Calls(journal, "Update"), (Names{"maker", "maker", "spawn"}));
}

TEST(FrameLoop, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& first = scene.CreateObject("first");
    GameObject& victim = scene.CreateObject("victim");
    GameObject& child = scene.CreateObject("child", &victim);
    for (GameObject* object : {&first, &victim, &child}) {
        object->AddComponent<Recorder>(journal);
    }
    const ObjectHandle victimHandle = victim.Handle();
    const ObjectHandle childHandle = child.Handle();
    // Refers to a component, not an object, to show that weak references to both kinds become
    // null.
    const WeakRef<Recorder> childRecorder = MakeWeak(*child.GetComponent<Recorder>());
    scene.RunFrame(0.1f);
    journal.clear();

    // Destroyed during another object's Update: the victim, updated later in the list, gets no Update.
    first.GetComponent<Recorder>()->OnUpdate = [&] {
        // Marking the victim twice, and then the child that is already marked through its parent,
        // must not lead to a second OnDisable or OnDestroy; the lists below hold each name once.
        scene.Destroy(victim);
        scene.Destroy(victim);
        scene.Destroy(child);
        // During the rest of the frame the object still exists and its handle is valid, but it
        // reports being destroyed and can't be found by name. Code that holds a handle has to
        // check IsDestroyed as well as null.
        EXPECT_NE(victimHandle, nullptr);
        EXPECT_TRUE(victim.IsDestroyed());
        EXPECT_TRUE(child.IsDestroyed());
        EXPECT_EQ(scene.Find("victim"), nullptr);
    };
    scene.RunFrame(0.1f);

    EXPECT_EQ(Calls(journal, "Update"), (Names{"first"}));
    EXPECT_EQ(Calls(journal, "LateUpdate"), (Names{"first"}));
    EXPECT_EQ(Calls(journal, "OnDisable"), (Names{"victim", "child"}));
    EXPECT_EQ(Calls(journal, "OnDestroy"), (Names{"victim", "child"}));
    EXPECT_EQ(victimHandle, nullptr);
    EXPECT_EQ(childHandle, nullptr);
    EXPECT_EQ(childRecorder, nullptr);
    // Only "first" is left; the child went together with its parent.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_TRUE(first.Children().empty());
}

TEST(FrameLoop, DestroyOutsideAFrameWaitsForTheNextFramesEnd) {
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& object = scene.CreateObject("object");
    object.AddComponent<Recorder>(journal);
    const ObjectHandle handle = object.Handle();
    // Marks the object between two frames, before its recorder has started. It is awake and
    // enabled already, so it gets OnDisable and OnDestroy, but no Start.
    scene.Destroy(handle);
    EXPECT_NE(handle, nullptr);
    scene.RunFrame(0.1f);
    EXPECT_EQ(handle, nullptr);
    // It never updated: being destroyed comes before its first frame.
    EXPECT_EQ(journal, (Journal{"object.Awake", "object.OnEnable", "object.OnDisable", "object.OnDestroy"}));
    scene.Destroy(handle); // a null handle is harmless
}

TEST(FrameLoop, OnDestroyMayDestroyMoreAndAChildMovedOutStillGoes) {
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    GameObject& other = scene.CreateObject("other");
    child.AddComponent<Recorder>(journal);
    other.AddComponent<Recorder>(journal);

    // Marks another object while the marked ones are being removed. That one has to go in the same
    // frame, not in the next, so the pass must pick up additions until nothing is left.
    child.GetComponent<Recorder>()->OnDestroyed = [&] { scene.Destroy(other); };

    scene.Destroy(parent);
    // The mark was set on the child itself when its parent was destroyed, so moving it to the top
    // level doesn't save it.
    child.transform().SetParent(nullptr); // leaves the doomed tree, keeps its mark
    scene.RunFrame(0.1f);

    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(Calls(journal, "OnDestroy"), (Names{"child", "other"}));
}

TEST(FrameLoop, RemovesASingleComponentButNeverTheTransform) {
    SceneTests::LogCapture log;
    Journal journal;
    Platform::Scene::Scene scene;
    GameObject& object = scene.CreateObject("object");
    Recorder& doomed = object.AddComponent<Recorder>(journal);
    Recorder& kept = object.AddComponent<Recorder>(journal);
    scene.Destroy(doomed);
    // Refused with a log entry, because an object can't do without its transform.
    scene.Destroy(object.transform());
    EXPECT_EQ(object.GetComponent<Recorder>(), &kept); // a component being destroyed is not found
    scene.RunFrame(0.1f);
    // The transform and the kept recorder; only the marked one is gone.
    EXPECT_EQ(object.ComponentCount(), 2u);
    EXPECT_EQ(Calls(journal, "OnDestroy"), (Names{"object"}));
    EXPECT_EQ(log.Count("can't be removed"), 1u);
}

TEST(FrameLoop, AFailingBehaviourIsLoggedAndTheFrameGoesOn) {
    SceneTests::LogCapture log;
    Journal journal;
    Platform::Scene::Scene scene;
    scene.CreateObject("bad").AddComponent<Thrower>();
    scene.CreateObject("good").AddComponent<Recorder>(journal);
    NamedTickable failing(journal, "failing");
    // A second failure of another kind, in a tickable instead of a component; both must be logged
    // and neither may keep the recorder from its LateUpdate.
    failing.Action = [] { throw std::logic_error("tick broke"); };
    scene.AddTickable(failing);
    scene.RunFrame(0.1f);
    EXPECT_EQ(Calls(journal, "LateUpdate"), (Names{"good"}));
    EXPECT_EQ(log.Count("Update of Thrower on 'bad' failed: boom"), 1u);
    EXPECT_EQ(log.Count("Tick failed: tick broke"), 1u);
}

TEST(FrameLoop, TickablesAndHooksCanBeRemovedWhileRunning) {
    Journal journal;
    Platform::Scene::Scene scene;
    NamedTickable first(journal, "first");
    NamedTickable second(journal, "second");
    scene.AddTickable(first);
    scene.AddTickable(second);
    // Takes out a tickable that is still to come in the walk now running; it must not get its tick
    // in this frame.
    first.Action = [&] { scene.RemoveTickable(second); };
    // The first hook captures this variable by reference, since the id is known only after the
    // second hook is added; it has its value by the time the frame runs.
    Scene::HookId later = 0;
    scene.AddFrameHook(FramePhase::Draw, [&] {
        scene.RemoveFrameHook(later);
        journal.push_back("hook");
    });
    later = scene.AddFrameHook(FramePhase::Draw, [&] { journal.push_back("removed hook"); });
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, (Journal{"tick first", "hook"}));
}

TEST(FrameLoop, TheClockAdvancesByTheGivenDelta) {
    SceneTests::LogCapture log;
    Platform::Scene::Scene scene;
    EXPECT_EQ(scene.GetClock().FrameCount(), 0u);
    scene.RunFrame(0.25f);
    scene.RunFrame(0.5f);
    EXPECT_DOUBLE_EQ(scene.GetClock().Time(), 0.75);
    EXPECT_FLOAT_EQ(scene.GetClock().DeltaTime(), 0.5f);
    EXPECT_EQ(scene.GetClock().FrameCount(), 2u);
    // A negative step is logged and leaves the time at 0.75.
    scene.RunFrame(-1.0f);
    EXPECT_DOUBLE_EQ(scene.GetClock().Time(), 0.75);
    EXPECT_EQ(log.Count("is not a time step"), 1u);

    // A frame can't be run from inside a frame.
    scene.AddFrameHook(FramePhase::Tick, [&] { scene.RunFrame(1.0f); });
    scene.RunFrame(0.25f);
    // The hook asks for a further second from inside the frame. Only the outer step counts: 0.75 +
    // 0.25 = 1.0, where a nested frame would have made it 2.0.
    EXPECT_DOUBLE_EQ(scene.GetClock().Time(), 1.0);
    EXPECT_EQ(log.Count("from inside a frame"), 1u);
}

TEST(FrameLoop, DestroyingTheSceneTellsEveryLiveComponent) {
    Journal journal;
    {
        Platform::Scene::Scene scene;
        GameObject& root = scene.CreateObject("root");
        // The child's recorder is added before the root's, yet the root is expected first, so the
        // teardown follows the order of the objects.
        scene.CreateObject("child", &root).AddComponent<Recorder>(journal);
        root.AddComponent<Recorder>(journal);
        GameObject& hidden = scene.CreateObject("hidden");
        hidden.AddComponent<Recorder>(journal);
        // Already told of being disabled here, before the journal is cleared. The teardown
        // therefore gives it OnDestroy but no second OnDisable, which is why "hidden" is in one
        // list only.
        hidden.SetActive(false);
        journal.clear();
    }
    EXPECT_EQ(Calls(journal, "OnDisable"), (Names{"root", "child"}));
    EXPECT_EQ(Calls(journal, "OnDestroy"), (Names{"root", "child", "hidden"}));
}
