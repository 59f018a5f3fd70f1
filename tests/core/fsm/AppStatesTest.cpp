#include "core/fsm/FsmTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using FsmTest::Journal;
using FsmTest::StatesHarness;
using TuvraClient::Base::AppFSM::AppStates;
using TuvraClient::Base::AppFSM::IAppState;

namespace {

using StatePick = std::function<IAppState&(AppStates&)>;

// One state's row of the panel table. Enter: one letter per view in column order (chat, map, overlay,
// login, bag, magic, abilities, battle panel, battle field, container, quest, scan progress, craft
// progress): S shown, H hidden, '.' not touched. Exit: everything the state does, in order.
struct StateRow {
    std::string Name;
    StatePick Pick;
    std::string Enter;
    Journal Exit;
};

std::vector<StateRow> StateRows() {
    return {
        {"Login", [](AppStates& s) -> IAppState& { return s.Login; }, "HHHSHHHHHHHHH", {"hide login"}},
        {"Gameplay",
         [](AppStates& s) -> IAppState& { return s.Gameplay; },
         "HHSHHHHHHH...",
         {"stop auto-move", "stop player", "hide overlay"}},
        {"UIChat", [](AppStates& s) -> IAppState& { return s.Chat; }, "SHHHHHH..H...", {"hide chat"}},
        {"UIMap", [](AppStates& s) -> IAppState& { return s.Map; }, "HSHHHHHHHH...", {"hide map"}},
        {"UIBag", [](AppStates& s) -> IAppState& { return s.Bag; }, "HHHHSHHHHH...", {"hide bag"}},
        {"UIMagic", [](AppStates& s) -> IAppState& { return s.Magic; }, "HHHHHSH..H...", {"hide magic"}},
        {"UIAbils", [](AppStates& s) -> IAppState& { return s.Abils; }, "HHHHHHS..H...", {"hide abils"}},
        {"UIContainer",
         [](AppStates& s) -> IAppState& { return s.Container; },
         "HHHHHHHHHS...",
         {"hide container"}},
        {"UIQuest", [](AppStates& s) -> IAppState& { return s.Quest; }, "HHHHHHHHHHS..", {"hide quest"}},
        {"Battle",
         [](AppStates& s) -> IAppState& { return s.Battle; },
         "HHHHHHHSSH...",
         {"hide battle panel", "hide battle field"}},
        {"Paused", [](AppStates& s) -> IAppState& { return s.Paused; }, "HHHHHHHHHH...", {}},
        {"ConnectionError",
         [](AppStates& s) -> IAppState& { return s.ConnectionError; },
         "HHHHHHHHHH...",
         {}},
        {"Progress",
         [](AppStates& s) -> IAppState& { return s.Progress; },
         "..H........S.",
         {"hide scan progress"}},
        {"CraftProgress",
         [](AppStates& s) -> IAppState& { return s.CraftProgress; },
         "..S.........S",
         {"hide craft progress"}},
    };
}

// What each view was told since the last clear, as a row of the table; '!' marks a view told more
// than once, which the table never allows.
std::string Row(StatesHarness& harness) {
    std::string row;
    for (const auto& view : harness.Views) {
        if (view.Calls.empty()) {
            row += '.';
        } else if (view.Calls.size() > 1) {
            row += '!';
        } else {
            row += view.Calls.front() ? 'S' : 'H';
        }
    }
    return row;
}

class StateTableTest : public ::testing::TestWithParam<StateRow> {};

TEST_P(StateTableTest, EnterSwitchesEachViewOnceAsTheTableSays) {
    StatesHarness harness;
    GetParam().Pick(harness.States).Enter();

    EXPECT_EQ(Row(harness), GetParam().Enter);
    // Nothing but the views: entering a state stops no one.
    const auto& expected = GetParam().Enter;
    auto touched = static_cast<std::size_t>(
        std::count_if(expected.begin(), expected.end(), [](char c) { return c != '.'; }));
    EXPECT_EQ(harness.Log.size(), touched);
}

TEST_P(StateTableTest, EachStateIsNamedByItsClass) {
    StatesHarness harness;
    EXPECT_EQ(harness.States.NameOf(&GetParam().Pick(harness.States)), GetParam().Name + "State");
    EXPECT_EQ(harness.States.NameOf(nullptr), "");
}

TEST_P(StateTableTest, ExitDoesExactlyWhatTheTableSays) {
    StatesHarness harness;
    GetParam().Pick(harness.States).Exit();
    EXPECT_EQ(harness.Log, GetParam().Exit);
}

INSTANTIATE_TEST_SUITE_P(AllStates, StateTableTest, ::testing::ValuesIn(StateRows()),
                         [](const auto& info) { return info.param.Name; });

// A row that says two things of one state would make the switch depend on which cue wins.
TEST(PanelTableTest, ARowNamingAStateTwiceIsRefused) {
    using namespace TuvraClient::Base::AppFSM;
    Journal journal;
    FsmTest::RecordingView view("chat", journal);
    PanelTable table;
    EXPECT_THROW(table.Add("Twice", view, {.Owners = {StateId::Chat}, .Hides = {StateId::Chat}}),
                 PanelTableError);
    EXPECT_THROW(table.Add("Twice", view, {.Shows = {StateId::Map}, .Hides = {StateId::Map, StateId::Bag}}),
                 PanelTableError);
    EXPECT_TRUE(table.Entries().empty());

    table.Add("Chat", view, {.Owners = {StateId::Chat}, .Shows = {StateId::Map}, .Hides = {StateId::Bag}});
    table.Enter(StateId::Map);
    table.Exit(StateId::Map);
    table.Enter(StateId::Login);
    table.Exit(StateId::Chat);
    EXPECT_EQ(journal, (Journal{"show chat", "hide chat"}));
}

} // namespace
