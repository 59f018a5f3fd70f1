/*
 * Walks a JSON value recursively, lowering the limit by one for each container entered and
 * stopping at the first branch that is too deep.
 */
#include "server/game/JsonDepth.h"

namespace TuvraServer {

bool NestsDeeperThan(const Platform::Json::Value& value, int limit) {
    if (!value.IsArray() && !value.IsObject()) {
        return false;
    }
    // With limit 1, `[[1]]` reaches its inner array at limit 0 and gives true; an empty container
    // counts as a level too.
    if (limit <= 0) {
        return true;
    }
    if (value.IsArray()) {
        for (const Platform::Json::Value element : value.Elements()) {
            if (NestsDeeperThan(element, limit - 1)) {
                return true;
            }
        }
        return false;
    }
    for (const auto member : value.Members()) {
        if (NestsDeeperThan(member.Item, limit - 1)) {
            return true;
        }
    }
    return false;
}

} // namespace TuvraServer
