#pragma once

#include "app/driver/ClientSnapshot.h"
#include "core/controller/WorldMap.h"

namespace TuvraClient::Launcher {

// The "world" member of the state: map number and name, the player's chunk, the built tiles, the
// standing objects by kind letter, where the chests stand, the mountains, the ids of scanned items and the
// chunks the last rebuild asked the server for.
class WorldSection final : public ISnapshotSection {
public:
    explicit WorldSection(Base::WorldMap::Summary summary) : _summary(std::move(summary)) {}

    std::string Key() const override { return "world"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Base::WorldMap::Summary _summary;
};

} // namespace TuvraClient::Launcher
