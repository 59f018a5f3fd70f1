#pragma once

#include "app/driver/ClientSnapshot.h"
#include "platform/common/CivilTime.h"

#include <optional>

namespace TuvraClient::Launcher {

// The "clock" member of the state: the Moscow date and time the overlay holds, as numbers
// ({"year", "month", "day", "hour", "minute", "second"}), or null until the clock has read it.
class ClockSection final : public ISnapshotSection {
public:
    explicit ClockSection(std::optional<Platform::CivilTime> moscow) : _moscow(moscow) {}

    std::string Key() const override { return "clock"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    std::optional<Platform::CivilTime> _moscow;
};

} // namespace TuvraClient::Launcher
