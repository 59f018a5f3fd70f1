#pragma once

#include "app/CommandLine.h"

namespace TuvraClient::Launcher {

// Sets up storage, configuration and the game scene from the command line, runs frames until the
// frame limit or an interrupt, and tears everything down. Returns the process exit code.
int RunClient(const CommandLineOptions& options);

} // namespace TuvraClient::Launcher
