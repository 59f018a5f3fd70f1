/*
 * Fills snapshots by hand and compares the JSON text they give. No scene is needed, as a snapshot
 * is plain data. The order of members, the compact spacing and the form of numbers are all part of
 * what is checked, so a change to the writer shows up here.
 */
#include "app/driver/ClientSnapshot.h"

#include "app/driver/WorldSection.h"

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
    // The whole text is compared, so a new member must be added here too. Whole-valued floats keep
    // their fraction (0.0f gives 0.0) while the integer map stays 0, and the Cyrillic name is
    // written as it is, not escaped.
    EXPECT_EQ(
        snapshot.ToJson(),
        R"({"scene":1,"state":"GameplayState","prev":"LoginState","panels":{"LoginPanel":false,"UIOverlay":true},)"
        R"("dialogs":[{"text":"Wrong login.","buttons":["Close"]}],"popup":{"shown":true,)"
        R"("text":"wrong login or password"},"player":{"uid":"100","map":0,"position":[1.5,0.0,-2.0]},)"
        R"("remotePlayers":[{"uid":"101","name":"Маг","map":0,"active":true}],"time":2.5})");
}

TEST(ClientSnapshot, TheWorldSectionFollowsTheCommonMembers) {
    Base::WorldMap::Summary world;
    world.Map = 3;
    world.MapName = "Каменный край";
    world.PlayerChunk = {114, 117};
    world.Tiles = 225;
    world.Objects = {{'k', 4}, {'w', 12}};
    world.Mountains = 2;
    world.ScannedItems = {-17, 905};
    world.RequestedChunks = {{113, 116}, {113, 117}};
    ClientSnapshot snapshot;
    snapshot.Sections.push_back(std::make_shared<WorldSection>(world));
    const std::string json = snapshot.ToJson();
    // The expected piece starts at "time" and ends with two closing braces, one for the world and
    // one for the snapshot, which pins the section to the end. Chests were never filled in and
    // still appear as an empty list.
    EXPECT_NE(
        json.find(R"("time":0.0,"world":{"map":3,"mapName":"Каменный край","chunk":[114,117],"tiles":225,)"
                  R"("objects":{"k":4,"w":12},"chests":[],"mountains":2,"scanned":[-17,905],)"
                  R"("requested":[[113,116],[113,117]]}})"),
        std::string::npos)
        << json;
}

TEST(ClientSnapshot, NoStateYetIsNullAndEmptyListsStayLists) {
    const std::string json = ClientSnapshot().ToJson();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(json.rfind(R"({"scene":1,"state":null,"prev":null,"panels":{},"dialogs":[],)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("remotePlayers":[])"), std::string::npos) << json;
}

} // namespace
} // namespace TuvraClient::Launcher
