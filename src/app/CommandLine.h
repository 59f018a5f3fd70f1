#pragma once

#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Launcher {

// What the client was asked to do on its command line.
struct CommandLineOptions {
    bool ShowHelp = false;
    bool Headless = false;
    bool Fast = false;
    bool Launcher = false;                 // start in the launcher scene (a headless run starts in the game)
    std::optional<std::string> DataDir;    // replaces the default data folder
    std::optional<std::string> Config;     // read in place of the packaged "app_config"
    std::optional<int> Frames;             // headless: stop after this many frames
    std::optional<std::string> Script;     // driver script file, or "-" for standard input
    std::optional<std::string> Screenshot; // PNG of the window after the first frames, then quit
    std::optional<int> BattleType;         // the battle view for this run, in place of the launcher's choice
};

// Parses argv; on a bad argument returns nothing and sets `error` to a one-line reason.
std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string CommandLineHelp(const std::string& program);

} // namespace TuvraClient::Launcher
