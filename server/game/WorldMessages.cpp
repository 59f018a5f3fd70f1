#include "server/game/WorldMessages.h"

#include <vector>

namespace TuvraServer {

namespace {

Platform::Json::Node RowOf(const WorldItem& item) {
    return TuvraClient::Network::Responses::ItemRow{item.X, item.Z, item.Type}.ToNode();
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

SpawnItemsPush SpawnPushFor(std::span<const ReturnedItem> returned, int map) {
    std::vector<Platform::Json::Node> rows;
    for (const ReturnedItem& item : returned) {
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
