#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

namespace TuvraClient::Tools {

// The bots' accounts: bot0001, bot0002, ... all with one password, so one slow password hash serves
// them all and a data folder for hundreds of bots is made in well under a second.
class BotAccounts {
public:
    static std::string Login(int number);
    static const std::string& Password();

    // The bot's walk: a circle of its own, step `step` of it (x, y, z). A bot's account starts at step 0,
    // so its first move sets off where the server has it (the server refuses jumps from players
    // without the teleport right).
    static std::array<double, 3> WalkPoint(int number, std::size_t step);

    // Adds the accounts bot0001..bot<count> that the server's accounts file in `dataDir` lacks (the
    // folder is made when missing). False with a one-line reason in `error` when it cannot.
    static bool Make(const std::filesystem::path& dataDir, int count, std::string& error);
};

} // namespace TuvraClient::Tools
