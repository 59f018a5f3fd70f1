#include "app/ClientApp.h"
#include "app/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only: the desktop session bus library that SDL loads keeps allocations for the life of
// the process, which the leak checker would report at exit of every windowed run under X11.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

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
