#pragma once

#include "server/accounts/PasswordHasher.h"
#include "server/cli/ServerCommandLine.h"

#include <ostream>

namespace TuvraServer {

// `tuvra-server add-account`: hashes the secrets, adds or replaces the account in DIR's database and
// says which on `out`. Returns the exit status (0 done, 1 failed with a one-line reason on `err`).
int RunAddAccount(const AddAccountOptions& options, std::ostream& out, std::ostream& err,
                  const PasswordHasher& hasher = PasswordHasher());

} // namespace TuvraServer
