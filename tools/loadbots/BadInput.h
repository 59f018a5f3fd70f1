#pragma once

#include <cstddef>
#include <string>

namespace TuvraClient::Tools {

// Texts a broken or hostile client might send once logged in: cut-off and invalid JSON, wrong types,
// nulls, unknown commands, odd relayed bodies. None is a login (failed logins from the one loopback
// address would lock every bot out), none is larger than a few hundred bytes or nested more than a few
// levels, so the server's per-connection limits are never what answers them.
class BadInput {
public:
    static std::size_t Count();
    // The text number `index % Count()`.
    static const std::string& At(std::size_t index);
};

} // namespace TuvraClient::Tools
