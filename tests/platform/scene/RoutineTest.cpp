/*
 * Tests coroutine routines started through an AsyncProvider: when they resume, how they end and
 * what happens to their frames. The fixture's hooks write the start of each frame, the end of the
 * routine phase and the drawing to a journal, and the routines write to the same one. Comparing
 * the whole journal therefore shows the exact phase in which a wait ended. The later tests end
 * routines by stopping, destroying, throwing or dropping the scene, and use FrameWitness to see
 * whether the coroutine frame was freed.
 */
#include "SceneTestSupport.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace Platform::Scene;
using SceneTests::Journal;

namespace {

// Lives in a routine's frame; tells whether the frame was destroyed.
struct FrameWitness {
    explicit FrameWitness(bool& destroyed) : Destroyed(destroyed) {}
    // Not copyable, because the destructor of a copy would set the flag while the routine's own
    // witness is still alive.
    FrameWitness(const FrameWitness&) = delete;
    FrameWitness& operator=(const FrameWitness&) = delete;
    ~FrameWitness() { Destroyed = true; }
    bool& Destroyed;
};

class RoutineTest : public ::testing::Test {
protected:
    Journal journal;
    Platform::Scene::Scene scene;
    // Made from the scene and then from each other, so the scene, the runner and the provider have
    // to be declared in this order.
    GameObject& runner = scene.CreateObject("runner");
    AsyncProvider& async = runner.AddComponent<AsyncProvider>();

    // Marks each frame's start and its routine and end-of-frame phases in the journal.
    void SetUp() override {
        scene.AddFrameHook(FramePhase::Input, [this] {
            journal.push_back("frame " + std::to_string(scene.GetClock().FrameCount()));
        });
        scene.AddFrameHook(FramePhase::Routines, [this] { journal.push_back("routines over"); });
        scene.AddFrameHook(FramePhase::Draw, [this] { journal.push_back("drawn"); });
    }

    void Note(const std::string& text) { journal.push_back(text); }

    void RunFrames(int count, float delta) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(delta);
        }
    }
};

// The text is taken by value so that it is kept in the coroutine frame across the wait; the
// journal is only referenced and must outlive the routine.
Routine WaitThenNote(Journal& journal, double seconds, std::string text) {
    co_await WaitSeconds(seconds);
    journal.push_back(text);
}

Routine CountFrames(Journal& journal, int frames) {
    for (int i = 1; i <= frames; ++i) {
        co_await WaitFrame();
        journal.push_back("step " + std::to_string(i));
    }
}

Routine Witnessed(bool& destroyed, Journal& journal) {
    // Built when the body starts, not when the function is called, so the flag stays false for a
    // routine that never ran.
    FrameWitness witness(destroyed);
    journal.push_back("began");
    co_await WaitSeconds(1.0);
    journal.push_back("resumed");
}

} // namespace

TEST_F(RoutineTest, TheBodyRunsAtOnceUpToItsFirstWait) {
    // The journal is passed as a parameter instead of captured: the lambda object is a temporary
    // that is gone after this statement, while the suspended body goes on and would read its
    // captures from it.
    async.StartAsync([](Journal& out) -> Routine {
        out.push_back("before wait");
        co_await WaitFrame();
        out.push_back("after wait");
    }(journal));
    EXPECT_EQ(journal, (Journal{"before wait"}));
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameWhereTheTimeHasPassed) {
    const RoutineHandle handle = async.StartAsync(WaitThenNote(journal, 1.0, "one second"));
    // Three quarters of the second have passed, so the routine must still wait; the fourth step
    // reaches exactly 1.0, as 0.25 adds up without rounding.
    RunFrames(3, 0.25f);
    EXPECT_FALSE(handle.IsDone());
    scene.RunFrame(0.25f);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(journal,
              (Journal{"frame 1", "routines over", "drawn", "frame 2", "routines over", "drawn", "frame 3",
                       "routines over", "drawn", "frame 4", "one second", "routines over", "drawn"}));
}

TEST_F(RoutineTest, TimeWaitsCountFromWhenTheyBegin) {
    // Moves the clock to 1.0 beforehand; a wait measured from the scene's start instead of its own
    // would end at once.
    RunFrames(2, 0.5f);
    const RoutineHandle second = async.StartAsync(WaitThenNote(journal, 1.0, "done"));
    // A hundred steps of 0.01 make a second, though the float steps sum to a hair below 1.0.
    RunFrames(99, 0.01f);
    EXPECT_FALSE(second.IsDone());
    scene.RunFrame(0.01f);
    EXPECT_TRUE(second.IsDone());

    // A zero wait begun before the routine phase resumes in the same frame.
    journal.clear();
    bool armed = true;
    scene.AddFrameHook(FramePhase::Tick, [this, &armed] {
        // The hook runs in each frame, and the exchange makes it start the routine only the first
        // time.
        if (std::exchange(armed, false)) {
            async.StartAsync(WaitThenNote(journal, 0.0, "zero wait"));
        }
    });
    scene.RunFrame(0.01f);
    // Two frames, then 99 and one more were run before, so this is number 103.
    EXPECT_EQ(journal, (Journal{"frame 103", "zero wait", "routines over", "drawn"}));
}

TEST_F(RoutineTest, WaitFrameResumesInTheNextFramesRoutinePhase) {
    async.StartAsync(CountFrames(journal, 3));
    RunFrames(3, 0.0f); // frame time plays no part
    EXPECT_EQ(journal, (Journal{"frame 1", "step 1", "routines over", "drawn", "frame 2", "step 2",
                                "routines over", "drawn", "frame 3", "step 3", "routines over", "drawn"}));
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterDrawing) {
    auto toEndOfFrame = [](Journal& out) -> Routine {
        co_await WaitFrame();
        co_await WaitForEndOfFrame(); // begun in the routine phase: this frame's end
        out.push_back("end 1");
        co_await WaitForEndOfFrame(); // begun at a frame's end: the next one's
        out.push_back("end 2");
    };
    async.StartAsync(toEndOfFrame(journal));
    RunFrames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{"frame 1", "routines over", "drawn", "end 1", "frame 2", "routines over",
                                "drawn", "end 2"}));
}

TEST_F(RoutineTest, StoppingEndsARoutineAndFreesItsFrame) {
    bool destroyed = false;
    RoutineHandle handle = async.StartAsync(Witnessed(destroyed, journal));
    EXPECT_EQ(async.RunningCount(), 1u);
    // The frame is freed inside Stop itself, without waiting for the scene to run again.
    handle.Stop();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(handle.IsDone());
    // Runs 2.5 seconds, well past the one-second wait, so a routine that was still scheduled would
    // show up in the journal.
    RunFrames(5, 0.5f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "resumed"), 0);
    handle.Stop(); // again: harmless
    // A handle that belongs to no routine counts as done, so waiting for it to finish can't go on
    // for ever.
    EXPECT_TRUE(RoutineHandle().IsDone());
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndStartOthers) {
    RoutineHandle self;
    // Takes the handle by reference because it is filled only when StartAsync returns. The body
    // waits one frame first, so the handle is valid by the time it calls Stop.
    auto selfStopping = [](RoutineHandle& me, AsyncProvider& runner, Journal& out) -> Routine {
        co_await WaitFrame();
        runner.StartAsync(CountFrames(out, 1));
        // The body is still running at this point, so its frame can't be freed yet: the next line
        // is still carried out, and the one after the wait is not.
        me.Stop(); // ends at the next wait
        out.push_back("after stop");
        co_await WaitFrame();
        out.push_back("never");
    };
    self = async.StartAsync(selfStopping(self, async, journal));
    RunFrames(3, 0.1f);
    EXPECT_TRUE(self.IsDone());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after stop"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step 1"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
}

TEST_F(RoutineTest, DestroyingTheProvidersObjectEndsItsRoutines) {
    bool destroyed = false;
    const RoutineHandle handle = async.StartAsync(Witnessed(destroyed, journal));
    const RoutineHandle frames = async.StartAsync(CountFrames(journal, 10));
    // Brings the witness to half of its one-second wait and lets the counting routine write its
    // first step; the next frame would make both of them due.
    scene.RunFrame(0.5f);
    scene.Destroy(runner);
    // Still due in this frame's routine phase, but its provider is on the way out: not resumed.
    scene.RunFrame(0.5f);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(frames.IsDone());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "resumed"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step 2"), 0);
    scene.RunFrame(0.5f);
    // Checks the scheduler as well as the handles: no entry for the ended routines may be left in
    // it.
    EXPECT_EQ(scene.Routines().WaitingCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    SceneTests::LogCapture log;
    auto failing = []() -> Routine {
        co_await WaitFrame();
        throw std::runtime_error("download broke");
    };
    const RoutineHandle bad = async.StartAsync(failing());
    const RoutineHandle good = async.StartAsync(CountFrames(journal, 2));
    RunFrames(2, 0.1f);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_TRUE(good.IsDone());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step 2"), 1);
    // The message names the provider's object, which is how a failing routine can be traced back
    // to its owner.
    EXPECT_EQ(log.Count("a waiting routine of 'runner' ended with an exception: download broke"), 1u);

    // Thrown before its first wait: the same, inside StartAsync.
    auto early = []() -> Routine {
        throw std::runtime_error("at once");
        // Never reached, but its presence makes the lambda a coroutine. Without it the exception
        // would be thrown by the call early() itself, before StartAsync had a routine to guard.
        co_return;
    };
    EXPECT_TRUE(async.StartAsync(early()).IsDone());
    EXPECT_EQ(log.Count("at once"), 1u);
}

TEST_F(RoutineTest, TheSceneGoingAwayFreesWaitingFrames) {
    bool destroyed = false;
    {
        Platform::Scene::Scene other;
        // The routine is suspended in its wait when the block ends, so only the destruction of the
        // scene can free its frame.
        other.CreateObject("runner").AddComponent<AsyncProvider>().StartAsync(Witnessed(destroyed, journal));
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, AnEmptyRoutineOrADetachedProviderIsRefused) {
    SceneTests::LogCapture log;
    EXPECT_TRUE(async.StartAsync(Routine()).IsDone());
    // Built outside any object, so it has no scene that could resume its routines.
    AsyncProvider detached;
    bool destroyed = false;
    EXPECT_TRUE(detached.StartAsync(Witnessed(destroyed, journal)).IsDone());
    EXPECT_TRUE(journal.empty()); // the dropped routine's body never ran
    EXPECT_EQ(log.Count("AsyncProvider: StartAsync"), 2u);
}
