#pragma once

#include "tools/loadbots/LoadBot.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <thread>

namespace TuvraClient::Tools {

// A fresh tuvra-server for one load run: a new data folder in the temporary folder with the bots'
// accounts, the server on a free loopback port, its log in that folder. The destructor stops the server
// (SIGTERM, then SIGKILL after a grace period) and removes the folder.
class LaunchedServer {
public:
    // Throws std::runtime_error with a one-line reason when the server does not come up.
    LaunchedServer(const std::filesystem::path& binary, int accounts);
    LaunchedServer(const LaunchedServer&) = delete;
    LaunchedServer& operator=(const LaunchedServer&) = delete;
    ~LaunchedServer();

    const ServerTarget& Target() const { return _target; }
    pid_t Pid() const { return _pid; }

    // SIGTERM and wait; the exit status (128 + N when signal N ended it). Later calls return the same.
    int Stop();

private:
    void Spawn(const std::filesystem::path& binary);
    std::string ReadListeningLine();
    int Wait(std::chrono::milliseconds patience);

    std::filesystem::path _root;
    ServerTarget _target;
    pid_t _pid = -1;
    int _stdout = -1;
    int _status = -1;
    // Reads the server's stdout after the listening line, so a full pipe never blocks the server.
    std::thread _drain;
};

} // namespace TuvraClient::Tools
