#include "core/controller/ControllerTestSupport.h"

#include "platform/common/Log.h"

#include <span>

namespace ControllerTest {

ControllerHarness::ControllerHarness() {
    Platform::Log::SetConsoleEnabled(false);
    // The two points differ in every coordinate, so a test can tell which one was used. They are
    // set before the controller is created with these settings.
    Settings.SpawnPoint = {100.0f, 0.0f, 200.0f};
    Settings.WaitingPoint = {-1.0f, -2.0f, -3.0f};
    auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
    // Keeps access to the socket after its ownership moves into the session.
    _socket = socket.get();
    Session = std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), Key, Logger);
    Controller = std::make_unique<Base::AppController>(*Session, Settings, Input, LocalPlayer, Logger,
                                                       NetworkPlayers, Clock);
    Controller->Construct({.AppFsm = States.Fsm,
                           .States = States.States,
                           .MessageFactory = Dialogs,
                           .MessageService = Popup,
                           .LoginInit = LoginInit,
                           .ApplicationQuit = Quit,
                           .WorldMap = WorldMap,
                           .CharacterFactory = Characters,
                           .ActionSelector = ActionSelector,
                           .ProgressVisualizer = Progress,
                           .SailingController = Sailing,
                           .ManagerSeasonsYear = Seasons,
                           .ScreenSleep = ScreenSleep,
                           .CraftProgress = CraftProgress,
                           .Navigation = Navigation,
                           .Robbers = Robbers,
                           .Raycaster = Raycaster});
    Controller->SetupUI(Overlay, MapPanel);
    // Initialize comes after the collaborators and the panels are in place. The connection is
    // still closed at this point; Open is a separate step.
    Controller->Initialize();
}

void ControllerHarness::Receive(std::string_view text) {
    _socket->Receive(
        Session->Xor(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    Session->Tick();
}

// Works on copies and leaves the recorded bytes alone, so repeated calls return the same texts
// until ClearSent.
std::vector<std::string> ControllerHarness::Sent() const {
    std::vector<std::string> texts;
    for (const auto& bytes : _socket->Sent) {
        const auto plain = Session->Xor(bytes);
        texts.emplace_back(plain.begin(), plain.end());
    }
    return texts;
}

void ControllerHarness::Frame(float seconds) {
    // The clock moves first, so that the controller's tick already sees this frame's time.
    Clock.BeginFrame(seconds);
    Controller->Tick();
}

// The extra text goes in just before the closing brace and so must start with a comma, as in
// ,"n":1. The uid is inserted without escaping, so it must not contain quotes or backslashes.
std::string ControllerHarness::AuthAnswer(const std::string& uid, int accLvl, const std::string& extra) {
    return R"({"a":"auth","r":"1","uid":")" + uid + R"(","info":{"rc":3,"sex":"m","acclvl":)" +
           std::to_string(accLvl) + R"(},"walk":["15.5","4"],"pos":["2","10.5","0","-20.25"])" + extra + "}";
}

void ControllerHarness::EnterWorld(const std::string& uid, int accLvl) {
    // The order follows a real login: connection, login answer, then room answer. Clearing last
    // leaves a test with only the texts sent after entry.
    Open();
    Receive(AuthAnswer(uid, accLvl));
    Receive(R"({"a":"room","r":"1"})");
    ClearSent();
}

} // namespace ControllerTest
