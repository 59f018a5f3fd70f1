#pragma once

#include <string>
#include <vector>

namespace TuvraServer::Fuzzing {

// One text of every request the client can send, as its wire records write them, plus logins that
// succeed against CommandEntryHarness's accounts: the starting points that mutations change.
std::vector<std::string> WireSeeds();

} // namespace TuvraServer::Fuzzing
