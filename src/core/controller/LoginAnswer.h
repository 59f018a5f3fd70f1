#pragma once

#include "network/responses/AuthResponse.h"
#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <variant>

namespace TuvraClient::Base {

// What a successful login answer tells about the player, checked in full before any of it is used:
// an answer without `info`, with fewer than two `walk` or four `pos` texts, or with a number text that
// does not read as an en-US number (a point as decimal separator) is refused as a whole.
struct LoginAnswer {
    std::string Uid;
    int Race = 0;
    bool Male = false;
    int AccLvl = 0;
    float MaxRunTime = 0.0f;
    float WalkTime = 0.0f;
    int SpawnMapId = 0;
    Platform::Scene::Vector3 SpawnPosition{0.0f};
    std::optional<Network::Responses::CraftInfo> Craft;
    // The battle the player is in, when any.
    std::optional<std::string> BattleId;

    // The answer, or the reason it cannot be used.
    static std::variant<LoginAnswer, std::string> Read(const Network::Responses::AuthResponse& response);
};

// An en-US decimal number text (surrounding white space allowed), or nothing.
std::optional<float> ParseDecimal(std::string_view text);
// A decimal integer text (sign and surrounding white space allowed), or nothing.
std::optional<int> ParseInteger(std::string_view text);

} // namespace TuvraClient::Base
