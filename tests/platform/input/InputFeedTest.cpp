/*
 * Feeds scripted input into an InputState and checks what each frame sees of it. One Queue call
 * holds the actions of one frame, and each frame takes the next call in line, whether a scene runs
 * the frame or the test calls Apply itself. The "went down" and "went up" answers hold for a
 * single frame, while a held pointer and its position are state that stays.
 */
#include "platform/input/InputFeed.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace Platform::Input {
namespace {

TEST(InputFeed, AppliesOneQueuedFrameOfInputPerFrameAndClearsWhatWentBefore) {
    Scene::Scene scene;
    InputState state;
    InputFeed feed(state);
    feed.AttachTo(scene);
    feed.Queue({[](InputState& s) { s.PointerDown({100.0f, 200.0f}); }});
    // Both actions belong to one call, so the release and the key press show up together in the
    // second frame.
    feed.Queue({[](InputState& s) {
                    s.PointerUp({110.0f, 200.0f});
                },
                [](InputState& s) { s.KeyDown(Key::Escape); }});

    scene.RunFrame(0.016f);
    EXPECT_TRUE(state.PointerWentDown());
    EXPECT_TRUE(state.PointerHeld());
    EXPECT_FALSE(state.PointerWentUp());

    scene.RunFrame(0.016f);
    EXPECT_FALSE(state.PointerWentDown()) << "the press belonged to the frame before";
    EXPECT_TRUE(state.PointerWentUp());
    EXPECT_TRUE(state.KeyWentDown(Key::Escape));
    EXPECT_EQ(state.PointerPosition(), Scene::Vector2(110.0f, 200.0f));

    // Nothing is queued any more, yet the frame must still clear the release and the key press of
    // the frame before.
    scene.RunFrame(0.016f);
    EXPECT_FALSE(state.PointerWentUp());
    EXPECT_FALSE(state.KeyWentDown(Key::Escape));
    EXPECT_TRUE(feed.IsIdle());
}

TEST(InputFeed, InputQueuedNowJoinsTheNextFrame) {
    InputState state;
    InputFeed feed(state);
    feed.Queue({[](InputState& s) { s.PointerDown({1.0f, 1.0f}); }});
    // Joins the frame already waiting instead of lining up behind it, so a single Apply shows both
    // the press and the key. With nothing waiting, as for the text below, it makes a frame of its
    // own.
    feed.QueueNow([](InputState& s) { s.KeyDown(Key::Escape); });
    feed.Apply();
    EXPECT_TRUE(state.PointerWentDown());
    EXPECT_TRUE(state.KeyWentDown(Key::Escape));
    feed.QueueNow([](InputState& s) { s.TypeText("я"); });
    feed.Apply();
    EXPECT_EQ(state.InputString(), "я");
}

} // namespace
} // namespace Platform::Input
