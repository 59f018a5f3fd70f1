#pragma once

#include "server/world/MapItems.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// One player working one tree or stone.
struct CraftJob {
    using TimePoint = std::chrono::system_clock::time_point;

    std::string Login;
    int Map = 0;
    ItemSlot Slot;
    std::string Work; // "13" chopping, "14" mining, as the login answer names it
    int Seconds = 0;
    TimePoint Due;

    // Seconds still to go at `now`, never below 0.
    double Remaining(TimePoint now) const;
    bool Works(int map, ItemSlot slot) const {
        return Map == map && Slot.Chunk == slot.Chunk && Slot.Index == slot.Index;
    }
};

// The crafts under way, at most one per player. A craft goes on while its player is away; the player
// learns of its end at the next login, or at once when online.
class Gathering {
public:
    using TimePoint = CraftJob::TimePoint;

    // The work text for the item's kind: "13" for a tree, "14" for a stone, nothing for anything else.
    static std::optional<std::string> WorkFor(char kind);

    const CraftJob* Find(std::string_view login) const;
    // True when somebody works the item in the slot.
    bool IsWorked(int map, ItemSlot slot) const;
    // The player must have no craft under way.
    void Start(CraftJob job);
    // Removes and gives the crafts due at `now`, the earliest first.
    std::vector<CraftJob> TakeDue(TimePoint now);
    std::optional<TimePoint> NextDue() const;

private:
    std::map<std::string, CraftJob, std::less<>> _jobs;
};

} // namespace TuvraServer
