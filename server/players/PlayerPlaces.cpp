#include "server/players/PlayerPlaces.h"

#include "platform/common/Log.h"
#include "platform/json/JsonError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace TuvraServer {

namespace {

std::optional<std::string> TextField(const Platform::Json::Value& body, std::string_view key) {
    const std::optional<Platform::Json::Value> field = body.Find(key);
    if (!field || !field->IsText()) {
        return std::nullopt;
    }
    return field->AsText();
}

std::optional<int> MapField(const Platform::Json::Value& body) {
    const std::optional<Platform::Json::Value> field = body.Find("map");
    if (!field || !field->IsNumber()) {
        return std::nullopt;
    }
    const std::int64_t map = field->AsInteger();
    if (map < 0 || map >= PlayerPlaces::MapCount) {
        return std::nullopt;
    }
    return static_cast<int>(map);
}

// A coordinate written with a point as the decimal separator, as every client writes them.
std::optional<double> Coordinate(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::array<double, 3>> Target(const Platform::Json::Value& body) {
    const std::optional<Platform::Json::Value> field = body.Find("target");
    if (!field || !field->IsArray() || field->Size() != 3) {
        return std::nullopt;
    }
    std::array<double, 3> target{};
    std::size_t index = 0;
    for (const Platform::Json::Value element : field->Elements()) {
        const std::optional<double> value = element.IsText() ? Coordinate(element.AsText()) : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        target[index++] = *value;
    }
    return target;
}

} // namespace

bool PlayerPlaces::Follow(SpawnPlace& place, const Platform::Json::Value& body) {
    if (!body.IsObject()) {
        return false;
    }
    try {
        const std::optional<std::string> act = TextField(body, "act");
        if (act == "chmap") {
            const std::optional<int> map = MapField(body);
            if (map) {
                place.Map = *map;
            }
            return map.has_value();
        }
        if (act == "upd") {
            const std::optional<std::array<double, 3>> target = Target(body);
            if (!target) {
                return false;
            }
            place.X = (*target)[0];
            place.Y = (*target)[1];
            place.Z = (*target)[2];
            if (const std::optional<int> map = MapField(body)) {
                place.Map = *map;
            }
            return true;
        }
    } catch (const Platform::Json::JsonError&) {
        // A field of the wrong shape: the place stays as it was.
    }
    return false;
}

bool PlayerPlaces::Store(AccountStore& accounts, const Account& player) {
    accounts.ReloadIfChanged();
    const Account* stored = accounts.FindByLogin(player.Login);
    if (stored == nullptr || stored->Spawn == player.Spawn) {
        return true;
    }
    Account updated = *stored;
    updated.Spawn = player.Spawn;
    accounts.Put(std::move(updated));
    std::string error;
    if (!accounts.Save(&error)) {
        Platform::Log::Error("players: the place of " + player.Login + " was not stored: " + error);
        return false;
    }
    return true;
}

} // namespace TuvraServer
