/*
 * Plays the same three frames, one back key and two quick presses, to the touch source and the
 * desktop source in each kind of state and compares the counts. A StateCase names the state, Pick
 * turns it into a state of the harness, and RunIn builds a fresh harness and source and returns
 * the taps and back keys. The two sources share the table but expect different tap counts, because
 * only the touch source needs a double press.
 */
#include "core/input/InputTestSupport.h"
#include "core/input/MobileInputManager.h"
#include "core/input/StandaloneInputManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

using InputTest::InputHarness;
using TuvraClient::Base::IInputSource;
using TuvraClient::Base::MobileInputManager;
using TuvraClient::Base::StandaloneInputManager;
using TuvraClient::Base::AppFSM::IAppState;

namespace {

// Both sources take input only in the gameplay and battle states; whatever panel or dialog state is
// current, neither the back key nor presses do anything.
enum class Current { Gameplay, Battle, Panel, None };

// TakesInput is the expectation, not an input to the run. Name becomes part of the generated test
// name, so it must be unique and made of letters, digits or underscores.
struct StateCase {
    const char* Name;
    Current State;
    bool TakesInput;
};

// Declared without a body, so only the two specialisations below can be linked. Source appears
// only in the return type, so callers have to name it.
template <typename Source> std::unique_ptr<Source> MakeSource(InputHarness& h);

template <> std::unique_ptr<MobileInputManager> MakeSource(InputHarness& h) {
    return std::make_unique<MobileInputManager>(h.Fsm, h.Gameplay, h.Battle, h.Input, h.EngineClock, &h.Ui);
}

template <> std::unique_ptr<StandaloneInputManager> MakeSource(InputHarness& h) {
    return std::make_unique<StandaloneInputManager>(h.Fsm, h.Gameplay, h.Battle, h.Input, &h.Ui);
}

IAppState* Pick(InputHarness& h, Current current) {
    switch (current) {
    case Current::Gameplay:
        return &h.Gameplay;
    case Current::Battle:
        return &h.Battle;
    case Current::Panel:
        return &h.Panel;
    case Current::None:
        break;
    }
    return nullptr;
}

// Runs the back key and a quick double press in the given state; reports taps and back keys seen.
template <typename Source> std::pair<std::size_t, int> RunIn(Current current) {
    InputHarness h;
    auto source = MakeSource<Source>(h);
    h.Watch(*source);
    // The harness constructor has already entered Gameplay, so the None case has to pass null here
    // explicitly; skipping the change would test gameplay again.
    h.Fsm.ChangeState(Pick(h, current));

    h.EscapeAt(*source, 10.0);
    h.PressAt(*source, 10.1, {1.0f, 2.0f});
    h.PressAt(*source, 10.2, {3.0f, 4.0f});
    // The counts are copied out because the harness that collected them ends with this call.
    return {h.Taps.size(), h.Escapes};
}

class InputSourceStatesTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(InputSourceStatesTest, MobileSourceActsOnlyInGameplayAndBattle) {
    auto [taps, escapes] = RunIn<MobileInputManager>(GetParam().State);
    // The press at 10.1 only arms the timer and the one at 10.2 taps, hence one tap from two
    // presses.
    EXPECT_EQ(taps, GetParam().TakesInput ? 1u : 0u);
    EXPECT_EQ(escapes, GetParam().TakesInput ? 1 : 0);
}

TEST_P(InputSourceStatesTest, StandaloneSourceActsOnlyInGameplayAndBattle) {
    auto [taps, escapes] = RunIn<StandaloneInputManager>(GetParam().State);
    // Each click taps by itself here, so the same two presses give two.
    EXPECT_EQ(taps, GetParam().TakesInput ? 2u : 0u);
    EXPECT_EQ(escapes, GetParam().TakesInput ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, InputSourceStatesTest,
                         ::testing::Values(StateCase{"Gameplay", Current::Gameplay, true},
                                           StateCase{"Battle", Current::Battle, true},
                                           StateCase{"PanelState", Current::Panel, false},
                                           StateCase{"NoStateYet", Current::None, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
