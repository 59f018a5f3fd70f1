/*
 * Reads the packaged JSON configuration and keeps one copy for the process. The first Config call
 * runs LoadFromResources, which takes the bound locator or makes a temporary one, loads the text
 * and hands it to Parse. Parse goes through an intermediate record, where an absent text can still
 * be told from an empty one, and derives the web addresses from the host.
 */
#include "core/config/AppConfig.h"

#include "platform/json/Record.h"
#include "platform/storage/ResourceLocator.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace TuvraClient::Base {
namespace {

// The configuration as it is written: texts may be absent, which the record keeps as empty.
struct AppConfigRecord {
    std::optional<std::string> Host;
    std::optional<std::string> Key;
    bool DisableBattle = false;
    bool DisableBag = false;
    bool DisableMagic = false;
    bool DisableScan = false;
    bool DisableHealBtn = false;
    std::optional<std::string> CaFile;
    // For this and the next member the difference matters: an absent one takes the address derived
    // from Host, while "" stays empty.
    std::optional<std::string> SiteAddress;
    std::optional<std::string> WebServiceUrl;

    // Ties the JSON names to the members. A new setting needs a member, an entry here and a line
    // in Parse that copies it.
    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("Host", &AppConfigRecord::Host),
                          Field("Key", &AppConfigRecord::Key),
                          Field("DisableBattle", &AppConfigRecord::DisableBattle),
                          Field("DisableBag", &AppConfigRecord::DisableBag),
                          Field("DisableMagic", &AppConfigRecord::DisableMagic),
                          Field("DisableScan", &AppConfigRecord::DisableScan),
                          Field("DisableHealBtn", &AppConfigRecord::DisableHealBtn),
                          Field("CaFile", &AppConfigRecord::CaFile),
                          Field("SiteAddress", &AppConfigRecord::SiteAddress),
                          Field("WebServiceUrl", &AppConfigRecord::WebServiceUrl)};
    }
};

// Not owned. While it is null, LoadFromResources makes a locator of its own.
const Platform::Storage::ResourceLocator* BoundResources = nullptr;

// The web side of the game server at `host`: the same address over http(s) instead of ws(s).
std::string WebAddressOf(const std::string& host) {
    if (host.starts_with("ws://")) {
        return "http://" + host.substr(5);
    }
    if (host.starts_with("wss://")) {
        return "https://" + host.substr(6);
    }
    return host;
}

AppConfig LoadFromResources() {
    // Declared outside the branch so that a temporary locator outlives the reading of the text.
    std::unique_ptr<Platform::Storage::ResourceLocator> fallback;
    const Platform::Storage::ResourceLocator* resources = BoundResources;
    if (resources == nullptr) {
        fallback = std::make_unique<Platform::Storage::ResourceLocator>();
        resources = fallback.get();
    }
    auto text = resources->LoadText(AppConfig::ResourceName);
    if (!text) {
        throw std::runtime_error("the configuration resource 'app_config' is missing");
    }
    try {
        return AppConfig::Parse(*text);
    } catch (const std::exception& error) {
        // Rethrown as a runtime_error that names the resource, so callers of Config meet the same
        // type for a missing and for an unreadable configuration.
        throw std::runtime_error(std::string("the configuration resource 'app_config' is unreadable: ") +
                                 error.what());
    }
}

} // namespace

AppConfig AppConfig::Parse(std::string_view json) {
    auto record = Platform::Json::FromJson<AppConfigRecord>(json);
    AppConfig config;
    config.Host = record.Host.value_or("");
    config.Key = record.Key.value_or("");
    config.DisableBattle = record.DisableBattle;
    config.DisableBag = record.DisableBag;
    config.DisableMagic = record.DisableMagic;
    config.DisableScan = record.DisableScan;
    config.DisableHealBtn = record.DisableHealBtn;
    config.CaFile = record.CaFile.value_or("");
    // Reads config.Host, so the host must be assigned before this line and the next.
    config.SiteAddress = record.SiteAddress.value_or(WebAddressOf(config.Host));
    config.WebServiceUrl = record.WebServiceUrl.value_or(WebAddressOf(config.Host));
    return config;
}

void AppConfig::UseResources(const Platform::Storage::ResourceLocator& resources) {
    BoundResources = &resources;
}

const AppConfig& AppConfig::Config() {
    // A function-local static: concurrent first calls wait for one load, and if the load throws,
    // the next call tries again.
    static const AppConfig config = LoadFromResources();
    return config;
}

} // namespace TuvraClient::Base
