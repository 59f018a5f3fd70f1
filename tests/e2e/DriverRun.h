#pragma once

#include "e2e/support/ServerProcess.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace TuvraTests {

// What one run of the client program left behind.
struct ClientRun {
    int Status = -1;
    std::vector<std::string> States; // the lines `state` printed
    std::string Errors;              // what the client wrote to stderr
    std::filesystem::path Folder;    // its data folder, script and stderr
};

struct RunOptions {
    // Waits advance engine time without sleeping; without it they pass in real time (for the network).
    bool Fast = true;
    bool Windowed = false;
    std::vector<std::string> Arguments;
    // Sees each printed state line as it comes.
    std::function<void(const std::string&)> OnState;
    // The client program to run; empty: the one beside the server's program.
    std::filesystem::path Program;
};

// Runs the client program with the driver script `script` against `server`, in a data folder of its own
// beside the server's.
ClientRun RunScript(const ServerProcess& server, const std::string& script, const RunOptions& options = {});

std::string ReadAll(const std::filesystem::path& file);

} // namespace TuvraTests
