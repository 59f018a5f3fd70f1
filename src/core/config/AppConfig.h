#pragma once

#include <string>

namespace TuvraClient::Base {

// The packaged configuration "app_config": server address, XOR key and feature switches.
// Loaded once, on first use of Config(); members missing from the text keep their defaults.
struct AppConfig {
    std::string Host;
    std::string Key;
    bool DisableBattle = false;
    bool DisableBag = false;
    bool DisableMagic = false;
    bool DisableScan = false;
    bool DisableHealBtn = false;

    static const AppConfig& Config();
};

} // namespace TuvraClient::Base
