#pragma once

#include "core/log/IAppLogger.h"

namespace TuvraClient::Services {

// The application log the game binds: it keeps nothing. Lines that matter to a person go to the
// engine log directly from their callers.
class AppLogger final : public IAppLogger {
public:
    void Log(std::string_view) override {}
};

} // namespace TuvraClient::Services
