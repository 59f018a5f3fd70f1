#pragma once

#include <string_view>

namespace TuvraClient::Services {

// The application log: diagnostic lines from the connection, the controller and the services.
// Implementations must accept calls from any thread.
class IAppLogger {
public:
    virtual ~IAppLogger() = default;
    virtual void Log(std::string_view message) = 0;
};

} // namespace TuvraClient::Services
