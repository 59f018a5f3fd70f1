#include "app/ClientApp.h"
#include "app/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace TuvraClient::Launcher;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "tuvra: " << error << "\n";
        return 2;
    }
    if (options->ShowHelp) {
        std::cout << CommandLineHelp("tuvra");
        return 0;
    }
    return RunClient(*options);
}
