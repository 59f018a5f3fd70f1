#pragma once

#include <cstdint>

namespace Environment::Map {

// The seasons tiles, map objects and scenery are dressed for. There is no season 0: a value of 0 means
// that no season has been chosen yet.
enum class SeasonType : std::int32_t { Spring = 1, Summer = 2, Autumn = 3, Winter = 4 };

} // namespace Environment::Map
