#pragma once

#include "server/http/WebClock.h"
#include "server/world/WorldLoader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

struct ServeOptions {
    std::uint16_t Port = 7357;      // the port of the packaged client configuration; 0 picks a free one
    std::optional<std::string> Key; // unset: the Key of the packaged app_config
    std::string DataDir;
    std::string Host = "127.0.0.1";
    std::optional<std::string> TlsCertificate;
    std::optional<std::string> TlsKey;
    std::string MinimumVersion = "0.1057";
    // Limits against load and abuse; see the help text.
    int LoginWorkers = 2;
    int MaxMessageBytes = 64 * 1024;
    int MaxJsonDepth = 32;
    int MessagesPerSecond = 50;
    int MaxQueuedBytes = 2 * 1024 * 1024;
    int AccountLoginFailures = 5;
    int AddressLoginFailures = 20;
    // The maps served and their items.
    WorldOptions World;
    // The folder of the rules files; empty: the one the build or the install puts next to the program.
    std::string RulesDir;
    // The folder of the pictures the web side serves; empty: the one next to the program.
    std::string PicturesDir;
    // Set: the time the web side's Date header tells at start.
    std::optional<WebClock::TimePoint> WebClockStart;
};

struct AddAccountOptions {
    std::string DataDir;
    std::string Login;
    std::string Password;
    std::optional<std::string> Digits;
    int Race = 1;
    std::string Sex = "m";
    int AccountLevel = 1;
};

struct ServerCommandLine {
    enum class Action { Help, Serve, AddAccount };

    Action What = Action::Serve;
    ServeOptions Serve;
    AddAccountOptions AddAccount;

    // On a bad argument: nothing, with a one-line reason in `error`.
    static std::optional<ServerCommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Help(std::string_view program);
};

} // namespace TuvraServer
