/*
 * Follows a player's place from the client's messages, tells walking from jumping, and stores the
 * place in the account. Follow applies a "chmap" or "upd" message to a SpawnPlace, while IsJump
 * compares an "upd" message's "coords" with the way to that place. Both read fields through small
 * helpers that answer with an empty optional for a missing or unfit field. Store is separate and
 * writes only the place to the account store.
 */
#include "server/players/PlayerPlaces.h"

#include "platform/common/Log.h"
#include "platform/json/JsonError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace TuvraServer {

namespace {

// Empty for a missing or non-text field. An empty optional equals no text, so the comparisons with
// "chmap" and "upd" then simply fail.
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
    // The range is checked on the 64-bit value, before narrowing, so a huge number cannot wrap
    // round into a valid map. Valid maps run from 0 to MapCount - 1.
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
    // The whole text must be a number: "12.5" passes, while "12,5", "12.5m" and an empty text do
    // not. from_chars also accepts "inf" and "nan", which the last test refuses.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A point of three decimal texts under `key` ("coords", "target").
std::optional<std::array<double, 3>> PointField(const Platform::Json::Value& body, std::string_view key) {
    const std::optional<Platform::Json::Value> field = body.Find(key);
    // The size is fixed at 3 here, which keeps the index below within the array.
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

// The ground distance from (x, z) to the way from `from` to `to`.
double DistanceToWay(double x, double z, const std::array<double, 3>& from, const std::array<double, 3>& to) {
    const double wayX = to[0] - from[0];
    const double wayZ = to[2] - from[2];
    // The squared length, which is what the projection below divides by.
    const double length = wayX * wayX + wayZ * wayZ;
    // The share of the way at the point nearest to (x, z), held between 0 and 1 so that it stays
    // between the ends. For a way from (0, 0) to (10, 0), the point (4, 3) gives 40 / 100 = 0.4
    // and distance 3; (13, 4) gives 1.3, held to 1, and distance 5. A way without length gives 0,
    // so the distance is to `from`.
    const double along =
        length > 0.0 ? std::clamp(((x - from[0]) * wayX + (z - from[2]) * wayZ) / length, 0.0, 1.0) : 0.0;
    return std::hypot(x - (from[0] + along * wayX), z - (from[2] + along * wayZ));
}

} // namespace

// Returns true when the message was applied to `place`, and false for other acts and unfit fields.
// A "chmap" changes only the map and leaves the coordinates alone.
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
            // The three numbers are parsed before any is assigned, so a bad target cannot leave a
            // half-changed point.
            const std::optional<std::array<double, 3>> target = PointField(body, "target");
            if (!target) {
                return false;
            }
            place.X = (*target)[0];
            place.Y = (*target)[1];
            place.Z = (*target)[2];
            // The map is optional in this message; when it is missing or out of range, the place
            // keeps its map.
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

std::optional<PlayerPlaces::Point> PlayerPlaces::Coords(const Platform::Json::Value& body) {
    if (!body.IsObject()) {
        return std::nullopt;
    }
    try {
        // Reads "coords", not the "target" that Follow stores as the place.
        return TextField(body, "act") == "upd" ? PointField(body, "coords") : std::nullopt;
    } catch (const Platform::Json::JsonError&) {
        return std::nullopt;
    }
}

bool PlayerPlaces::IsJump(const SpawnPlace& place, const std::optional<Point>& walkStart,
                          const Platform::Json::Value& body) {
    const std::optional<Point> at = Coords(body);
    if (!at) {
        return false;
    }
    try {
        // Coordinates on different maps cannot be compared, so a message naming another map is no
        // jump. Without a map field the same map is assumed.
        if (const std::optional<int> map = MapField(body); map && *map != place.Map) {
            return false;
        }
    } catch (const Platform::Json::JsonError&) {
        return false;
    }
    // The place as passed in is the end of the way, so calling Follow with the same message
    // beforehand changes the answer.
    const Point end{place.X, place.Y, place.Z};
    // Without a walk start the way shrinks to the place itself and the plain distance to it
    // counts. Exactly MaxStep is still no jump, and height is ignored.
    return DistanceToWay((*at)[0], (*at)[2], walkStart.value_or(end), end) > MaxStep;
}

bool PlayerPlaces::Store(AccountStore& accounts, const Account& player) {
    // Must come before the lookup, so that the comparison and the copy below use the reloaded
    // accounts.
    accounts.ReloadIfChanged();
    const Account* stored = accounts.FindByLogin(player.Login);
    // An unknown login or an unchanged place needs no write and counts as success; only a failed
    // save returns false.
    if (stored == nullptr || stored->Spawn == player.Spawn) {
        return true;
    }
    // Starts from the stored account and replaces only its Spawn, so the other fields of `player`
    // do not overwrite what is stored.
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
