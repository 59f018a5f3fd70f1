#pragma once

#include "server/cli/ServerCommandLine.h"

#include <ostream>

namespace TuvraServer {

// `tuvra-server` serving: loads the data folder, listens, prints "listening on URL" on `out` once
// ready, and serves until SIGINT or SIGTERM. Returns the exit status: 0 after a stop by signal, 1 when
// it cannot start (a one-line reason on `err`). Call from the main thread before any other thread
// exists, so the stop signals reach only the watcher it installs.
int RunServe(const ServeOptions& options, std::ostream& out, std::ostream& err);

} // namespace TuvraServer
