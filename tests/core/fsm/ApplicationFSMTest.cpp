/*
 * Checks how the state machine switches: which of exit, enter and the change event run, in what
 * order, and what the machine reports as previous and current meanwhile. Probe states and a
 * subscriber write into one shared journal, so a single comparison covers both the order and the
 * reported states. Where just the last change matters, the journal is cleared after the changes
 * that lead up to it.
 */
#include "core/fsm/ApplicationFSM.h"

#include "core/fsm/IAppState.h"
#include "platform/common/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using TuvraClient::Base::AppFSM::ApplicationFSM;
using TuvraClient::Base::AppFSM::IAppState;

namespace {

// Declared ahead because ProbeState names states through it, while its body needs ProbeState
// complete for the cast.
std::string NameOf(IAppState* state);

// A state that writes its calls, and what the machine reported during them, into a shared journal.
class ProbeState final : public IAppState {
public:
    ProbeState(std::string name, ApplicationFSM& fsm, std::vector<std::string>& journal)
        : _name(std::move(name)), _fsm(fsm), _journal(journal) {}

    void Enter() override { _journal.push_back("enter " + _name + Describe()); }
    void Exit() override { _journal.push_back("exit " + _name + Describe()); }

    const std::string& Name() const { return _name; }

private:
    // What the machine says while this state is exited or entered.
    std::string Describe() const {
        // Asked at the moment of the call, not when the journal is read, so it catches values that
        // hold only halfway through a change.
        return " (prev " + NameOf(_fsm.PrevState()) + ", current " + NameOf(_fsm.CurrentState()) + ")";
    }
    std::string _name;
    ApplicationFSM& _fsm;
    std::vector<std::string>& _journal;
};

std::string NameOf(IAppState* state) {
    if (state == nullptr) {
        return "none";
    }
    auto* probe = dynamic_cast<ProbeState*>(state);
    return probe == nullptr ? "other" : probe->Name();
}

class ApplicationFSMTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fsm.StateChanged.Subscribe(
            [this](IAppState* state) { Journal.push_back("changed " + NameOf(state)); });
    }

    // Fsm and Journal come before the probes because members are built in declaration order and
    // the probes bind references to both.
    ApplicationFSM Fsm;
    std::vector<std::string> Journal;
    ProbeState Login{"login", Fsm, Journal};
    ProbeState Gameplay{"gameplay", Fsm, Journal};
};

TEST_F(ApplicationFSMTest, StartsWithNoStateAndTheFirstChangeExitsNothing) {
    EXPECT_EQ(Fsm.CurrentState(), nullptr);
    EXPECT_EQ(Fsm.PrevState(), nullptr);

    Fsm.ChangeState(Login);

    EXPECT_EQ(Journal, (std::vector<std::string>{"enter login (prev none, current login)", "changed login"}));
    EXPECT_EQ(Fsm.CurrentState(), &Login);
    EXPECT_EQ(Fsm.PrevState(), nullptr);
}

TEST_F(ApplicationFSMTest, ChangeRecordsPreviousExitsThenEntersThenRaises) {
    Fsm.ChangeState(Login);
    Journal.clear();

    Fsm.ChangeState(Gameplay);

    // The previous state is already recorded while the old state exits; the new one is current
    // only once the old one has left.
    EXPECT_EQ(Journal, (std::vector<std::string>{"exit login (prev login, current login)",
                                                 "enter gameplay (prev login, current gameplay)",
                                                 "changed gameplay"}));
    EXPECT_EQ(Fsm.PrevState(), &Login);
    EXPECT_TRUE(Fsm.IsCurrent(Gameplay));
    EXPECT_FALSE(Fsm.IsCurrent(Login));
}

TEST_F(ApplicationFSMTest, ChangingToTheCurrentStateExitsAndReentersIt) {
    Fsm.ChangeState(Login);
    Fsm.ChangeState(Gameplay);
    Journal.clear();

    // The machine takes no shortcut for the state it is already in. Gameplay also becomes its own
    // previous state, so login is forgotten and going back would no longer lead there.
    Fsm.ChangeState(Fsm.CurrentState());

    EXPECT_EQ(Journal, (std::vector<std::string>{"exit gameplay (prev gameplay, current gameplay)",
                                                 "enter gameplay (prev gameplay, current gameplay)",
                                                 "changed gameplay"}));
    EXPECT_EQ(Fsm.PrevState(), &Gameplay);
}

TEST_F(ApplicationFSMTest, GoingBackToThePreviousStateSwapsThem) {
    Fsm.ChangeState(Login);
    Fsm.ChangeState(Gameplay);

    Fsm.ChangeState(Fsm.PrevState());

    EXPECT_EQ(Fsm.CurrentState(), &Login);
    EXPECT_EQ(Fsm.PrevState(), &Gameplay);
}

TEST_F(ApplicationFSMTest, ChangingToNoStateExitsAndReportsNone) {
    Fsm.ChangeState(Login);
    Journal.clear();

    Fsm.ChangeState(nullptr);

    // There is nothing to enter, yet subscribers are still told, with a null pointer they must be
    // ready for.
    EXPECT_EQ(Journal, (std::vector<std::string>{"exit login (prev login, current login)", "changed none"}));
    EXPECT_EQ(Fsm.CurrentState(), nullptr);
    EXPECT_EQ(Fsm.PrevState(), &Login);
}

TEST_F(ApplicationFSMTest, SubscriberMayChangeStateOnceTheChangeIsComplete) {
    Fsm.ChangeState(Login);
    bool redirected = false;
    // The nested change runs inside the event for gameplay, after gameplay has been entered, so it
    // is a full change of its own: gameplay becomes previous and login current. The event it
    // raises carries login and does not match, and the flag limits the redirect to one.
    Fsm.StateChanged.Subscribe([&](IAppState* state) {
        if (state == &Gameplay && !redirected) {
            redirected = true;
            Fsm.ChangeState(Login);
        }
    });

    Fsm.ChangeState(Gameplay);

    EXPECT_EQ(Fsm.CurrentState(), &Login);
    EXPECT_EQ(Fsm.PrevState(), &Gameplay);
}

// A state that changes state from its own Enter would leave the machine half switched.
class ReentrantState final : public IAppState {
public:
    ReentrantState(ApplicationFSM& fsm, IAppState& next) : _fsm(fsm), _next(next) {}
    void Enter() override { _fsm.ChangeState(_next); }
    void Exit() override {}

private:
    ApplicationFSM& _fsm;
    IAppState& _next;
};

TEST_F(ApplicationFSMTest, ChangeFromInsideEnterIsRefused) {
    // Console output is off just for the refused change and comes back on before the checks.
    Platform::Log::SetConsoleEnabled(false);
    ReentrantState reentrant(Fsm, Gameplay);

    Fsm.ChangeState(reentrant);
    Platform::Log::SetConsoleEnabled(true);

    EXPECT_EQ(Fsm.CurrentState(), &reentrant);
    // ReentrantState writes nothing and is not a probe, so the sole line comes from the outer
    // change's event and names it other. The missing enter gameplay line shows that the inner
    // change was dropped, not put off until later.
    EXPECT_EQ(Journal, std::vector<std::string>{"changed other"});

    // The machine still works afterwards.
    Fsm.ChangeState(Gameplay);
    EXPECT_EQ(Fsm.CurrentState(), &Gameplay);
}

} // namespace
