#pragma once

#include <string>

namespace TuvraClient::Network {

// Where and how the session connects, as the composition reads it from the configuration.
struct SessionOptions {
    // The server's address, ws:// or wss://.
    std::string Host;
    // The XOR key of the wire; never empty.
    std::string Key;
    // A certificate authority to trust besides the system's for wss://; empty for none.
    std::string CaFile;
};

} // namespace TuvraClient::Network
