#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Storage {

// Packaged resources by name. "app_config" or "Prefabs/CharacterLabel" is looked up in the assets
// folder as NAME, NAME.json, NAME.txt and NAME.bytes, the first regular file found winning. Names
// are relative and may not climb out of the assets folder. A name can be pointed at any file instead
// (the client's --config replaces "app_config" this way).
class ResourceLocator {
public:
    // Finds the assets folder from the running program's location (see FindAssetsFolder); logs an
    // error when there is none, and every load then fails with a warning.
    ResourceLocator();
    explicit ResourceLocator(std::filesystem::path assetsFolder);

    // `<programFolder>/assets` (the build links it there), else the installed
    // `<programFolder>/../share/tuvra/assets`.
    static std::optional<std::filesystem::path> FindAssetsFolder(const std::filesystem::path& programFolder);
    // The folder of the running executable; empty when /proc cannot tell.
    static std::filesystem::path ProgramFolder();

    const std::filesystem::path& AssetsFolder() const { return _assetsFolder; }

    // Later loads of `name` read `filePath`, and nothing else, not even when it is missing.
    void SetOverride(std::string_view name, std::filesystem::path filePath);

    // The file a name resolves to, or nothing (a rejected name is logged, a missing one is not).
    std::optional<std::filesystem::path> Find(std::string_view name) const;

    // Missing resources, rejected names and unreadable files give nothing and a warning naming the
    // resource.
    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;

    static bool IsValidName(std::string_view name);

private:
    std::optional<std::filesystem::path> Locate(std::string_view name, bool warnWhenMissing) const;
    std::optional<std::filesystem::path> FindPackaged(std::string_view name) const;

    std::filesystem::path _assetsFolder;
    std::map<std::string, std::filesystem::path, std::less<>> _overrides;
};

} // namespace Platform::Storage
