/*
 * Feeds hand-made SDL events through an InputPump and checks what reaches the input state and what
 * stays with the pump. Small builders fill in the events, Frame passes a batch to the pump and
 * then applies the feed, and the tests read the state after that, so key presses and typed text
 * are those of one batch. Window size, quit requests and window shortcuts are asked of the pump
 * itself.
 */
#include "platform/render/InputPump.h"

#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace Platform::Render {
namespace {

using Input::Key;
using Scene::Vector2;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    // SDL_Event is a union whose members share `type` at their start, so setting it through
    // `button` marks the whole event. The braces zero the fields that are not set here.
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event KeyPress(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    // Only the layout's key code is set. The scancode stays 0, SDL's unknown key, so tests of keys
    // read by their place need ShortcutPress.
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// A key of the shortcut row: `sym` is what the layout makes of it, `scancode` its place.
SDL_Event ShortcutPress(SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event = KeyPress(sym, repeat);
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    // Copying at most one byte less than the buffer holds keeps the last zero in place, so the
    // text stays terminated. Longer text would be cut by bytes, perhaps inside a UTF-8 character.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Wheel(float notches, bool flipped = false) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    // The whole-number field drops the fraction, -2.5 becoming -2, so an expected scroll of -2.5
    // can come only from preciseY.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

SDL_Event WindowEvent(Uint8 kind, int width = 0, int height = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

class InputPumpTest : public ::testing::Test {
protected:
    // Hands the events to the pump as one frame's worth and applies that frame.
    void Frame(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            pump.Handle(event, feed);
        }
        // Applied once after the whole batch, so that its events count as the same frame.
        feed.Apply();
    }

    // The feed is built from the state, so the state has to be declared before it.
    Input::InputState state;
    Input::InputFeed feed{state};
    InputPump pump{{1280.0f, 720.0f}};
};

TEST_F(InputPumpTest, LeftButtonIsThePointerInWindowPixels) {
    // The press carries its own position, which must win over the earlier motion to (10, 20). The
    // next frame's delta is then measured from (100, 50): (130 - 100, 70 - 50) = (30, 20).
    Frame({Motion(10, 20), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50)});
    EXPECT_TRUE(state.PointerWentDown());
    EXPECT_TRUE(state.PointerHeld());
    EXPECT_EQ(state.PointerPosition(), Vector2(100.0f, 50.0f));

    Frame({Motion(130, 70)});
    EXPECT_EQ(state.PointerPosition(), Vector2(130.0f, 70.0f));
    EXPECT_EQ(state.PointerDelta(), Vector2(30.0f, 20.0f));

    Frame({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 70)});
    EXPECT_TRUE(state.PointerWentUp());
    EXPECT_FALSE(state.PointerHeld());
}

TEST_F(InputPumpTest, OtherButtonsAreNotThePointer) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
           Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5)});
    EXPECT_FALSE(state.PointerWentDown());
    EXPECT_FALSE(state.PointerHeld());
}

TEST_F(InputPumpTest, KeysAndTextKeepTheirOrder) {
    // Backspace and Return join the text as \b and \n at their place among the text events. The
    // press of A adds nothing, since letters come from text events.
    Frame({Text("при"), KeyPress(SDLK_BACKSPACE), Text("x"), KeyPress(SDLK_RETURN), KeyPress(SDLK_a)});
    EXPECT_EQ(state.InputString(), "при\bx\n");
    EXPECT_TRUE(state.KeyWentDown(Key::Backspace));
    EXPECT_TRUE(state.KeyWentDown(Key::Enter));
    EXPECT_FALSE(state.KeyWentDown(Key::Escape));

    // The keypad's Enter has to count as the same key as Return.
    Frame({KeyPress(SDLK_ESCAPE), KeyPress(SDLK_KP_ENTER)});
    EXPECT_TRUE(state.KeyWentDown(Key::Escape));
    EXPECT_TRUE(state.KeyWentDown(Key::Enter));
}

TEST_F(InputPumpTest, OnlyBackspaceRepeatsWhileHeld) {
    // The presses are marked as repeats, with no first press before them: Escape and Enter must
    // give nothing, while Backspace still yields its \b.
    Frame({KeyPress(SDLK_ESCAPE, true), KeyPress(SDLK_RETURN, true), KeyPress(SDLK_BACKSPACE, true)});
    EXPECT_FALSE(state.KeyWentDown(Key::Escape));
    EXPECT_FALSE(state.KeyWentDown(Key::Enter));
    EXPECT_EQ(state.InputString(), "\b");
}

// A Russian layout turns the C key into С (U+0441): the shortcut still is C; a held key acts once.
TEST_F(InputPumpTest, ShortcutKeysAreReadByTheirPlaceOnTheKeyboard) {
    Frame({ShortcutPress(SDL_SCANCODE_C, 0x441), ShortcutPress(SDL_SCANCODE_SPACE, SDLK_SPACE)});
    EXPECT_TRUE(state.KeyWentDown(Key::C));
    EXPECT_TRUE(state.KeyWentDown(Key::Space));
    EXPECT_FALSE(state.KeyWentDown(Key::B));
    EXPECT_EQ(state.InputString(), "") << "the typed text comes from text events alone";

    // The repeat must not count as a new press, and the press of the frame before must be gone as
    // well.
    Frame({ShortcutPress(SDL_SCANCODE_C, SDLK_c, true), ShortcutPress(SDL_SCANCODE_A, SDLK_a)});
    EXPECT_FALSE(state.KeyWentDown(Key::C));
}

TEST_F(InputPumpTest, WheelAwayFromTheUserScrollsUp) {
    struct Case {
        float Notches;
        bool Flipped;
        float Expected;
    };
    for (const Case& c : {Case{1.0f, false, 1.0f}, Case{-2.5f, false, -2.5f}, Case{1.0f, true, -1.0f}}) {
        Frame({Wheel(c.Notches, c.Flipped)});
        EXPECT_FLOAT_EQ(state.WheelDelta(), c.Expected) << c.Notches << (c.Flipped ? " flipped" : "");
    }
}

TEST_F(InputPumpTest, RemembersResizesAndQuitRequests) {
    Frame({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)});
    EXPECT_EQ(pump.WindowSize(), Vector2(800.0f, 600.0f));
    EXPECT_FALSE(pump.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({quit});
    EXPECT_TRUE(pump.QuitRequested());
}

TEST_F(InputPumpTest, ClosingTheWindowRequestsQuit) {
    Frame({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(pump.QuitRequested());
}

TEST_F(InputPumpTest, WindowKeysAreKeptFromTheGameAndTakenOnce) {
    // F12 and F11 become window actions in the order pressed, and the repeated F11 adds no second
    // toggle. The text and Escape among them still go on to the game.
    Frame(
        {KeyPress(SDLK_F12), Text("a"), KeyPress(SDLK_F11), KeyPress(SDLK_F11, true), KeyPress(SDLK_ESCAPE)});
    EXPECT_EQ(pump.TakeWindowActions(),
              (std::vector{WindowShortcuts::Action::Screenshot, WindowShortcuts::Action::ToggleFullscreen}));
    EXPECT_TRUE(pump.TakeWindowActions().empty());
    EXPECT_EQ(state.InputString(), "a");
    EXPECT_TRUE(state.KeyWentDown(Key::Escape));
}

} // namespace
} // namespace Platform::Render
