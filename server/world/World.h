#pragma once

#include "server/world/MapItems.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <queue>
#include <string_view>
#include <vector>

namespace TuvraServer {

// An item that came back, for the players of its map.
struct ReturnedItem {
    int Map = 0;
    WorldItem Item;
};

// The gatherable items of every map by map number, and the items taken from them waiting to come back.
// Lives on the server's state thread; time is whatever the caller's clock says, so tests step it.
class World {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Items within this distance of the position a player asks for are taken.
    static constexpr float TakeRadius = 2.0f;

    World() = default;
    World(std::vector<MapItems> maps, std::chrono::seconds returnAfter)
        : _maps(std::move(maps)), _returnAfter(returnAfter) {}

    // Nothing for a map number off the list.
    const MapItems* Map(int map) const;
    std::size_t MapCount() const { return _maps.size(); }
    std::chrono::seconds ReturnAfter() const { return _returnAfter; }

    // Takes the standing item nearest to (x, z) within TakeRadius on the map; it comes back
    // ReturnAfter after `now`.
    std::optional<WorldItem> Take(int map, float x, float z, TimePoint now);
    // Takes the standing item of the kind (the first letter of its type) with the id within
    // `chunkRadius` chunks of (x, z): a tree felled near the player who felled it.
    std::optional<WorldItem> TakeById(int map, char kind, std::int32_t id, float x, float z, int chunkRadius,
                                      TimePoint now);
    // The standing item nearest to (x, z) within `radius` whose kind letter is among `kinds`.
    std::optional<ItemSlot> FindStanding(int map, float x, float z, float radius,
                                         std::string_view kinds) const;
    // The item in the slot of the map; the slot must come from this world.
    const WorldItem& At(int map, ItemSlot slot) const {
        return _maps[static_cast<std::size_t>(map)].At(slot);
    }
    // Takes the item in the slot when it still stands; it comes back ReturnAfter after `now`.
    std::optional<WorldItem> TakeSlotIfStanding(int map, ItemSlot slot, TimePoint now);
    // Marks the item standing at exactly (x, z) as taken until `returnsAt` (a taken item read back from
    // storage); false when there is none there or it is already taken.
    bool MarkTaken(int map, float x, float z, TimePoint returnsAt);
    // Puts back every item whose time has come, in the order they are due.
    std::vector<ReturnedItem> ReturnDue(TimePoint now);
    std::optional<TimePoint> NextReturn() const;

private:
    struct PendingReturn {
        TimePoint Due;
        int Map = 0;
        ItemSlot Slot;
        bool operator>(const PendingReturn& other) const { return Due > other.Due; }
    };

    MapItems* MutableMap(int map);
    WorldItem TakeSlot(MapItems& items, int map, ItemSlot slot, TimePoint now);

    std::vector<MapItems> _maps;
    std::chrono::seconds _returnAfter{300};
    std::priority_queue<PendingReturn, std::vector<PendingReturn>, std::greater<>> _returns;
};

} // namespace TuvraServer
