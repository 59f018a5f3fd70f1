#include "app/driver/ClientSnapshot.h"

#include <gtest/gtest.h>

namespace TuvraClient::Launcher {
namespace {

TEST(ClientSnapshot, WritesOneCompactLineWithEveryMember) {
    ClientSnapshot snapshot;
    snapshot.State = "GameplayState";
    snapshot.Prev = "LoginState";
    snapshot.Panels = {{"LoginPanel", false}, {"UIOverlay", true}};
    snapshot.Dialogs = {{"Wrong login.", {"Close"}}};
    snapshot.PopupStrip = {true, "wrong login or password"};
    snapshot.LocalPlayer = {"100", 0, {1.5f, 0.0f, -2.0f}};
    snapshot.RemotePlayers = {{"101", "Маг", 0, true}};
    snapshot.Time = 2.5;
    EXPECT_EQ(snapshot.ToJson(),
              R"({"scene":1,"state":"GameplayState","prev":"LoginState","panels":{"LoginPanel":false,"UIOverlay":true},)"
              R"("dialogs":[{"text":"Wrong login.","buttons":["Close"]}],"popup":{"shown":true,)"
              R"("text":"wrong login or password"},"player":{"uid":"100","map":0,"position":[1.5,0.0,-2.0]},)"
              R"("remotePlayers":[{"uid":"101","name":"Маг","map":0,"active":true}],"time":2.5})");
}

TEST(ClientSnapshot, NoStateYetIsNullAndEmptyListsStayLists) {
    const std::string json = ClientSnapshot().ToJson();
    EXPECT_EQ(json.rfind(R"({"scene":1,"state":null,"prev":null,"panels":{},"dialogs":[],)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("remotePlayers":[])"), std::string::npos) << json;
}

} // namespace
} // namespace TuvraClient::Launcher
