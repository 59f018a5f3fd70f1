// tuvra-server: the local game server, or `tuvra-server add-account` to add a player to its data folder.
#include "server/cli/AddAccountCommand.h"
#include "server/cli/ServerCommandLine.h"
#include "server/host/ServeCommand.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

// Parses the command line and runs one action. The exit code is 2 for a command line that does not
// parse, 0 for help, and otherwise whatever the chosen command returns.
int main(int argc, char** argv) {
    using TuvraServer::ServerCommandLine;
    // The program's own name stays in as the first element, so Parse receives it too.
    const std::vector<std::string> args(argv, argv + argc);
    std::string error;
    const std::optional<ServerCommandLine> line = ServerCommandLine::Parse(args, error);
    if (!line) {
        std::cerr << "tuvra-server: " << error << " (see tuvra-server --help)" << std::endl;
        return 2;
    }
    switch (line->What) {
    case ServerCommandLine::Action::Help:
        std::cout << ServerCommandLine::Help("tuvra-server");
        return 0;
    case ServerCommandLine::Action::AddAccount:
        return TuvraServer::RunAddAccount(line->AddAccount, std::cout, std::cerr);
    case ServerCommandLine::Action::Serve:
        // Serving leaves the switch and runs at the end, so the function returns a command's
        // result on that path too.
        break;
    }
    return TuvraServer::RunServe(line->Serve, std::cout, std::cerr);
}
