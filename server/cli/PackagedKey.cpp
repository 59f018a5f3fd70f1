/*
 * Gets the key by finding the assets folder, loading app_config from it and taking the text under
 * "Key". Find only locates the folder and leaves the rest to FromAssets, which also works on a
 * folder given directly. Each failure returns nothing and fills `why` if the caller passed one; on
 * success `why` is left as it was.
 */
#include "server/cli/PackagedKey.h"

#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/storage/ResourceLocator.h"

namespace TuvraServer {

std::optional<std::string> PackagedKey::Find(std::string* why) {
    using Platform::Storage::ResourceLocator;
    const auto assets = ResourceLocator::FindAssetsFolder(ResourceLocator::ProgramFolder());
    if (!assets) {
        if (why)
            *why = "no packaged assets folder next to the program";
        return std::nullopt;
    }
    return FromAssets(*assets, why);
}

std::optional<std::string> PackagedKey::FromAssets(const std::filesystem::path& assetsFolder,
                                                   std::string* why) {
    const Platform::Storage::ResourceLocator locator(assetsFolder);
    // Looked up before loading, so an absent file and an unreadable one give different reasons.
    if (!locator.Find("app_config")) {
        if (why)
            *why = "no app_config in " + assetsFolder.string();
        return std::nullopt;
    }
    const std::optional<std::string> text = locator.LoadText("app_config");
    if (!text) {
        if (why)
            *why = "app_config in " + assetsFolder.string() + " cannot be read";
        return std::nullopt;
    }
    try {
        const auto document = Platform::Json::Document::Parse(*text);
        const auto key = document.Root().Find("Key");
        // The type is tested before the text is read, so a Key that is a number counts as no Key.
        if (!key || !key->IsText() || key->AsText().empty()) {
            if (why)
                *why = "app_config in " + assetsFolder.string() + " has no Key";
            return std::nullopt;
        }
        return key->AsText();
    } catch (const Platform::Json::JsonError& error) {
        if (why)
            *why = "app_config in " + assetsFolder.string() + " is not JSON: " + error.what();
        return std::nullopt;
    }
}

} // namespace TuvraServer
