/*
 * Turns world items into the rows clients read, and picks a felled tree's id out of a user
 * message. StandingRows and SpawnPushFor both build rows with RowOf, so an item has the same form
 * in an answer and in a push.
 */
#include "server/game/WorldMessages.h"

#include "platform/json/JsonError.h"

#include <limits>
#include <vector>

namespace TuvraServer {

namespace {

Platform::Json::Node RowOf(const WorldItem& item) {
    return TuvraClient::Network::Responses::ItemRow{item.X, item.Z, item.Type.Str()}.ToNode();
}

} // namespace

TuvraClient::Network::Responses::RawRows StandingRows(std::span<const WorldItem> items) {
    std::vector<Platform::Json::Node> rows;
    rows.reserve(items.size());
    for (const WorldItem& item : items) {
        if (item.Standing) {
            rows.push_back(RowOf(item));
        }
    }
    return rows;
}

std::optional<std::int32_t> FelledTreeId(const Platform::Json::Value& body) {
    if (!body.IsObject()) {
        return std::nullopt;
    }
    // The body comes from a client, so a field of the wrong type is treated like a missing one:
    // the JsonError ends in an empty result and does not reach the caller.
    try {
        const std::optional<Platform::Json::Value> act = body.Find("act");
        const std::optional<Platform::Json::Value> done = body.Find("done");
        const std::optional<Platform::Json::Value> id = body.Find("itemid");
        if (!act || !act->IsText() || act->AsText() != "crstate" || !done || done->AsInteger() != 1 || !id) {
            return std::nullopt;
        }
        const std::int64_t value = id->AsInteger();
        // Checked before the cast, which would otherwise turn 4294967301 into the id 5.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    } catch (const Platform::Json::JsonError&) {
        return std::nullopt;
    }
}

SpawnItemsPush SpawnPushFor(std::span<const ReturnedItem> returned, int map) {
    std::vector<Platform::Json::Node> rows;
    for (const ReturnedItem& item : returned) {
        // Standing is not looked at here, unlike in StandingRows: the caller passes items that
        // have just been put back.
        if (item.Map == map) {
            rows.push_back(RowOf(item.Item));
        }
    }
    SpawnItemsPush push;
    push.cmd = "spawn";
    push.items = std::move(rows);
    return push;
}

} // namespace TuvraServer
