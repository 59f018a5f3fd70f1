/*
 * Limits messages with a one-second window per connection that opens at a message, not on a clock
 * boundary; a flooded connection stays refused until it is forgotten.
 */
#include "server/host/FloodGuard.h"

namespace TuvraServer {

FloodGuard::Verdict FloodGuard::Admit(ConnectionId connection, TimePoint now) {
    Count& count = _counts[connection];
    if (count.Flooded) {
        return Verdict::Drop;
    }
    // A clock set back also opens a new window, since the old start would otherwise lie in the
    // future.
    if (count.Messages == 0 || now - count.Since >= std::chrono::seconds(1) || now < count.Since) {
        count.Since = now;
        count.Messages = 0;
    }
    if (++count.Messages <= _perSecond) {
        return Verdict::Pass;
    }
    count.Flooded = true;
    return Verdict::FirstExcess;
}

} // namespace TuvraServer
