#pragma once

#include "battle/BattleController.h"
#include "characters/SessionTestSupport.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/IAppState.h"
#include "network/APIResponse.h"
#include "panels/magic/MagicPanel.h"
#include "platform/json/Record.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BattleTests {

// A state that only remembers how often it was entered.
class RecordingState final : public TuvraClient::Base::AppFSM::IAppState {
public:
    void Enter() override { ++Entered; }
    void Exit() override {}
    int Entered = 0;
};

// A battle controller over a real session on a scripted connection, a real magic panel and an
// application state machine that starts in the bag state.
class BattleFixture : public ::testing::Test, public UiTests::UiFixture {
protected:
    BattleFixture() { Fsm.ChangeState(Bag); }

    // The requests sent since the last call, each read as the given record.
    template <class T> std::vector<T> TakeSent() {
        std::vector<T> records;
        for (const std::string& text : Net.Sent()) {
            records.push_back(Platform::Json::FromJson<T>(text));
        }
        Net.ClearSent();
        return records;
    }
    std::vector<std::string> TakeSentCommands() {
        std::vector<std::string> commands;
        for (const auto& envelope : TakeSent<TuvraClient::Network::APIResponse>()) {
            commands.push_back(envelope.cmd.value_or(""));
        }
        return commands;
    }

    CharacterTest::SessionHarness Net;
    TuvraClient::UI::MagicPanel& Magic = TuvraClient::UI::MagicPanel::Create(canvas.gameObject());
    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;
    RecordingState Bag;
    RecordingState Battle;
};

} // namespace BattleTests
