#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// The character of the player logged in. `rc`: race code; `sex`: "m" for a male character; `acclvl`: account
// level.
struct AuthResponseInfo {
    std::optional<std::string> pic;
    int rc = 0;
    std::optional<std::string> sex;
    std::optional<std::vector<int>> inj;
    int lvl = 0;
    float mp = 0.0f;
    float hp = 0.0f;
    int acclvl = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("pic", &AuthResponseInfo::pic), Field("rc", &AuthResponseInfo::rc),
                          Field("sex", &AuthResponseInfo::sex), Field("inj", &AuthResponseInfo::inj),
                          Field("lvl", &AuthResponseInfo::lvl), Field("mp", &AuthResponseInfo::mp),
                          Field("hp", &AuthResponseInfo::hp),   Field("acclvl", &AuthResponseInfo::acclvl)};
    }
};

// Unfinished work: `work` "13" chopping, "14" mining; `tm` its length and `tmr` the seconds still to go.
struct CraftInfo {
    std::optional<std::string> work;
    float tm = 0.0f;
    float tmr = 0.0f;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("work", &CraftInfo::work), Field("tm", &CraftInfo::tm),
                          Field("tmr", &CraftInfo::tmr)};
    }
};

// The answer to a login. The player's own uid is the envelope's `uid` (one key, one field).
// `bid`: the battle the player is in, unset when none; `pos`: map number, x, y, z as texts; `walk`: the
// longest running time and the walking time in seconds, as texts.
struct AuthResponse : APIResponse {
    std::optional<std::string> ip;
    std::optional<std::string> v;
    std::optional<std::string> bid;
    std::optional<std::vector<std::string>> pos;
    std::optional<std::vector<std::string>> walk;
    std::optional<AuthResponseInfo> info;
    std::optional<CraftInfo> craft;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(),
                              std::tuple{Field("ip", &AuthResponse::ip), Field("v", &AuthResponse::v),
                                         Field("bid", &AuthResponse::bid), Field("pos", &AuthResponse::pos),
                                         Field("walk", &AuthResponse::walk),
                                         Field("info", &AuthResponse::info),
                                         Field("craft", &AuthResponse::craft)});
    }
};

} // namespace TuvraClient::Network::Responses
