#pragma once

#include "core/controller/LoginAnswer.h"

#include <string>

namespace TuvraClient::Base {

// What the login answer told about the logged-in player (the answer accepted last); empty before it.
struct PlayerProfile : LoginAnswer {};

// The race a character of this account is made with: one account always has a race of its own.
inline int CharacterRace(const std::string& uid, int race) {
    constexpr const char* SpecialUid = "19";
    constexpr int SpecialRace = 99;
    return uid == SpecialUid ? SpecialRace : race;
}

} // namespace TuvraClient::Base
