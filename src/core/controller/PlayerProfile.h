#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string>

namespace TuvraClient::Base {

// What the login answer told about the logged-in player; empty before it.
struct PlayerProfile {
    std::string Uid;
    int Race = 0;
    bool Male = false;
    int AccLvl = 0;
    // How long the player may run at a stretch, and how long running then stays off.
    float MaxRunTime = 0.0f;
    float WalkTime = 0.0f;
    int SpawnMapId = 0;
    Platform::Scene::Vector3 SpawnPosition{0.0f};
    // The gathering in progress at login, when any: its kind, duration and remaining time.
    std::optional<std::string> CraftWork;
    float CraftTm = 0.0f;
    float CraftTmr = 0.0f;
};

// The race a character of this account is made with: one account always has a race of its own.
inline int CharacterRace(const std::string& uid, int race) {
    constexpr const char* SpecialUid = "19";
    constexpr int SpecialRace = 99;
    return uid == SpecialUid ? SpecialRace : race;
}

} // namespace TuvraClient::Base
