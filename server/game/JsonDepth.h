#pragma once

#include "platform/json/Value.h"

namespace TuvraServer {

// True when arrays and objects inside `value` nest more than `limit` levels deep (a scalar is level 0,
// `[1]` level 1). Looks no deeper than limit + 1 levels, so a hostile text costs no more than a fair one.
bool NestsDeeperThan(const Platform::Json::Value& value, int limit);

} // namespace TuvraServer
