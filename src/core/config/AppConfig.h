#pragma once

#include <string>
#include <string_view>

namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraClient::Base {

// The packaged configuration "app_config": server address, XOR key and feature switches.
// Process-wide and loaded once, on the first use of Config(); members missing from the text keep
// their defaults. The resource is required: there is no built-in address or key.
struct AppConfig {
    static constexpr std::string_view ResourceName = "app_config";

    std::string Host;
    std::string Key;
    bool DisableBattle = false;
    bool DisableBag = false;
    bool DisableMagic = false;
    bool DisableScan = false;
    bool DisableHealBtn = false;
    // One more certificate authority (PEM file) that wss:// connections trust besides the system's,
    // e.g. the one that signed a local TLS server's certificate. Empty: the system's only.
    std::string CaFile;
    // The game's web site: pictures named by a path are downloaded from under it. Without the member,
    // the game server's own address over HTTP (ws://host:port/ gives http://host:port/).
    std::string SiteAddress;
    // A web server's root page whose Date header sets the day and night clock; the same default.
    std::string WebServiceUrl;

    // Loads on first use from the resources bound with UseResources (by default those found next to
    // the program). Throws std::runtime_error when "app_config" is missing or unreadable.
    static const AppConfig& Config();

    // Where the first Config() reads from. Call before that first use; the locator must outlive it.
    static void UseResources(const Platform::Storage::ResourceLocator& resources);

    // Reads one configuration text; throws Platform::Json::JsonError on text that is not a JSON
    // object or whose members have values of the wrong kind.
    static AppConfig Parse(std::string_view json);
};

} // namespace TuvraClient::Base
