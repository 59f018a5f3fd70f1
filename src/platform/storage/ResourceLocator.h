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
// folder as NAME, NAME.json, NAME.txt and NAME.bytes, the first regular file found winning, then the
// same way in the generated folder, which holds what the build's tools make (the map files, the
// mountain list). Names are relative and may not climb out of either folder. A name can be pointed at
// any file instead (the client's --config replaces "app_config" this way).
class ResourceLocator {
public:
    // Finds the assets and generated folders from the running program's location (see
    // FindAssetsFolder, FindGeneratedFolder); logs an error when there is no assets folder, and every
    // load then fails with a warning. A missing generated folder only makes its resources missing.
    ResourceLocator();
    // An empty generated folder is none.
    explicit ResourceLocator(std::filesystem::path assetsFolder, std::filesystem::path generatedFolder = {});

    // `<programFolder>/assets` (the build links it there), else the installed
    // `<programFolder>/../share/tuvra/assets`.
    static std::optional<std::filesystem::path> FindAssetsFolder(const std::filesystem::path& programFolder);
    // `<programFolder>/generated` (the build writes it there), else the installed
    // `<programFolder>/../share/tuvra/generated`.
    static std::optional<std::filesystem::path>
    FindGeneratedFolder(const std::filesystem::path& programFolder);
    // The folder of the running executable; empty when /proc cannot tell.
    static std::filesystem::path ProgramFolder();

    const std::filesystem::path& AssetsFolder() const { return _assetsFolder; }
    const std::filesystem::path& GeneratedFolder() const { return _generatedFolder; }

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
    static std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder,
                                                       std::string_view name);

    std::filesystem::path _assetsFolder;
    std::filesystem::path _generatedFolder;
    std::map<std::string, std::filesystem::path, std::less<>> _overrides;
};

} // namespace Platform::Storage
