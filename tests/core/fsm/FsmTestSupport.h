#pragma once

#include "app/GamePanels.h"
#include "characters/ILocalPlayer.h"
#include "core/IAutoMoveControl.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/IPanel.h"
#include "core/fsm/PanelTable.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace FsmTest {

using Journal = std::vector<std::string>;

// A panel or battle field view that remembers every Show call, in its own list and in a journal
// shared with the other fakes, so a test can check both what each view was told and in what order.
class RecordingView final : public TuvraClient::Base::AppFSM::IPanel {
public:
    RecordingView(std::string name, Journal& journal) : Name(std::move(name)), _journal(journal) {}

    void Show(bool shown) override {
        Calls.push_back(shown);
        _shown = shown;
        _journal.push_back((shown ? "show " : "hide ") + Name);
    }
    bool IsShown() const override { return _shown; }

    std::string Name;
    std::vector<bool> Calls;

private:
    Journal& _journal;
    bool _shown = false;
};

// Stands in for the application controller and the local player where leaving gameplay stops them.
class RecordingWalker final : public TuvraClient::Base::IAutoMoveControl,
                              public TuvraClient::Gameplay::ILocalPlayer {
public:
    explicit RecordingWalker(Journal& journal) : _journal(journal) {}

    void StopAutoMove() override { _journal.push_back("stop auto-move"); }
    void Stop() override { _journal.push_back("stop player"); }

private:
    Journal& _journal;
};

// The views in the column order of the panel table.
struct View {
    enum Id : int {
        Chat,
        Map,
        Overlay,
        Login,
        Bag,
        Magic,
        Abils,
        BattlePanel,
        BattleField,
        Container,
        Quest,
        ScanProgress,
        CraftProgress,
        Count
    };
};

// The name the game registers each view under, in the column order of View.
inline constexpr std::array<std::string_view, View::Count> RegisteredNames{
    "ChatPanel",         "MapPanel",       "UIOverlay",  "LoginPanel",
    "BagPanel",          "MagicPanel",     "AbilsPanel", "BattlePanel",
    "BattleFieldView",   "ContainerPanel", "QuestPanel", "ProgressVisualizerPanel",
    "CraftProgressPanel"};

// Every state made the way the composition makes them, over recording views switched by the game's
// own panel table, with the machine.
class StatesHarness {
public:
    StatesHarness()
        : Views{MakeView("chat"),          MakeView("map"),          MakeView("overlay"),
                MakeView("login"),         MakeView("bag"),          MakeView("magic"),
                MakeView("abils"),         MakeView("battle panel"), MakeView("battle field"),
                MakeView("container"),     MakeView("quest"),        MakeView("scan progress"),
                MakeView("craft progress")},
          Walker(Log), Table(GameTable()), States(Table, Walker, Walker) {}

    StatesHarness(const StatesHarness&) = delete;
    StatesHarness& operator=(const StatesHarness&) = delete;

    RecordingView& operator[](View::Id view) { return Views[view]; }

    // Forgets what the views and walker were told so far.
    void ClearRecords() {
        Log.clear();
        for (auto& view : Views) {
            view.Calls.clear();
        }
    }

    Journal Log;
    std::array<RecordingView, View::Count> Views;
    RecordingWalker Walker;
    // The views of panels without a column, with their own journal; made before the table.
    Journal OtherLog;
    std::deque<RecordingView> OtherViews;
    TuvraClient::Base::AppFSM::PanelTable Table;
    TuvraClient::Base::AppFSM::AppStates States;
    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;

private:
    RecordingView MakeView(const char* name) { return RecordingView(name, Log); }

    // The game's rows, each over the recording view of the same name. A panel without a column of
    // its own (one added since) gets a view that records apart, so the columns stay as they are.
    TuvraClient::Base::AppFSM::PanelTable GameTable() {
        TuvraClient::Base::AppFSM::PanelTable table;
        for (const auto& panel : TuvraClient::Base::GamePanels()) {
            const std::string name(panel.Name);
            const auto found = std::find(RegisteredNames.begin(), RegisteredNames.end(), panel.Name);
            if (found == RegisteredNames.end()) {
                table.Add(name, OtherViews.emplace_back(name, OtherLog), panel.Row);
            } else {
                table.Add(name, Views[static_cast<std::size_t>(found - RegisteredNames.begin())], panel.Row);
            }
        }
        return table;
    }
};

} // namespace FsmTest
