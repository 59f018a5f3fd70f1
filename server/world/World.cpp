/*
 * Takes items off the maps and brings them back when their time comes. A successful take clears
 * the item's Standing flag and queues a PendingReturn, and ReturnDue works the queue off and sets
 * the flag again. The two must change together: a cleared flag without a queue entry would leave
 * the item gone for good.
 */
#include "server/world/World.h"

#include <utility>

namespace TuvraServer {

const MapItems* World::Map(int map) const {
    if (map < 0 || static_cast<std::size_t>(map) >= _maps.size()) {
        return nullptr;
    }
    return &_maps[static_cast<std::size_t>(map)];
}

MapItems* World::MutableMap(int map) {
    // The bounds check lives in the const Map; casting const away is allowed because this method
    // runs on a non-const World.
    return const_cast<MapItems*>(std::as_const(*this).Map(map));
}

std::optional<WorldItem> World::Take(int map, float x, float z, TimePoint now) {
    MapItems* items = MutableMap(map);
    if (items == nullptr) {
        return std::nullopt;
    }
    const std::optional<ItemSlot> slot = items->FindNear(x, z, TakeRadius);
    if (!slot) {
        return std::nullopt;
    }
    return TakeSlot(*items, map, *slot, now);
}

std::optional<WorldItem> World::TakeById(int map, char kind, std::int32_t id, float x, float z,
                                         int chunkRadius, TimePoint now) {
    MapItems* items = MutableMap(map);
    const std::optional<ItemSlot> slot =
        items != nullptr ? items->FindById(kind, id, x, z, chunkRadius) : std::nullopt;
    if (!slot) {
        return std::nullopt;
    }
    return TakeSlot(*items, map, *slot, now);
}

std::optional<ItemSlot> World::FindStanding(int map, float x, float z, float radius,
                                            std::string_view kinds) const {
    const MapItems* items = Map(map);
    return items != nullptr ? items->FindNear(x, z, radius, kinds) : std::nullopt;
}

std::optional<WorldItem> World::TakeSlotIfStanding(int map, ItemSlot slot, TimePoint now) {
    MapItems* items = MutableMap(map);
    if (items == nullptr || !items->At(slot).Standing) {
        return std::nullopt;
    }
    return TakeSlot(*items, map, slot, now);
}

WorldItem World::TakeSlot(MapItems& items, int map, ItemSlot slot, TimePoint now) {
    // With `now` at 10:00:00 and a return time of 300 seconds, Due is 10:05:00. The copy handed
    // back is made after the flag is cleared, so its Standing is false.
    items.SetStanding(slot, false);
    _returns.push(PendingReturn{now + _returnAfter, map, slot});
    return items.At(slot);
}

bool World::MarkTaken(int map, float x, float z, TimePoint returnsAt) {
    MapItems* items = MutableMap(map);
    if (items == nullptr) {
        return false;
    }
    const std::optional<ItemSlot> slot = items->FindAt(x, z);
    // Refusing an item that is already taken keeps it from getting a second entry in the queue.
    if (!slot || !items->At(*slot).Standing) {
        return false;
    }
    items->SetStanding(*slot, false);
    _returns.push(PendingReturn{returnsAt, map, *slot});
    return true;
}

std::vector<ReturnedItem> World::ReturnDue(TimePoint now) {
    std::vector<ReturnedItem> returned;
    while (!_returns.empty() && _returns.top().Due <= now) {
        // Copied before pop(), which destroys the element top() refers to. std::greater puts the
        // earliest Due on top, so the loop can stop at the first entry still in the future.
        const PendingReturn pending = _returns.top();
        _returns.pop();
        // No null check: an entry is queued only after its map number was looked up successfully.
        MapItems& items = *MutableMap(pending.Map);
        items.SetStanding(pending.Slot, true);
        returned.push_back(ReturnedItem{pending.Map, items.At(pending.Slot)});
    }
    return returned;
}

std::optional<World::TimePoint> World::NextReturn() const {
    if (_returns.empty()) {
        return std::nullopt;
    }
    return _returns.top().Due;
}

} // namespace TuvraServer
