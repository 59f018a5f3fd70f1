/*
 * Turns resource names into file paths and loads their contents. Lookups go through Locate, which
 * takes an override first, then checks the name, then searches the assets folder and after it the
 * generated one. Find stays quiet about a missing resource, while LoadText and LoadBytes log it.
 * An empty folder path stands for a folder that was not found, and searching it yields nothing.
 */
#include "platform/storage/ResourceLocator.h"

#include "platform/common/Log.h"
#include "platform/storage/AtomicFile.h"

namespace Platform::Storage {
namespace {

// Tried in this order; a bare NAME lets a resource carry any extension of its own.
constexpr const char* Extensions[] = {"", ".json", ".txt", ".bytes"};

// The error_code overload does not throw; a path that cannot be examined simply counts as no file.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code failure;
    return std::filesystem::is_regular_file(path, failure);
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code failure;
    return std::filesystem::is_directory(path, failure);
}

// The folder `name` next to the program, else the installed one under share/tuvra.
std::optional<std::filesystem::path> FindBesideOrInstalled(const std::filesystem::path& programFolder,
                                                           const char* name) {
    // For a program in /opt/x/bin and the name "assets" this tries /opt/x/bin/assets, then
    // /opt/x/share/tuvra/assets.
    for (const std::filesystem::path& candidate :
         {programFolder / name, programFolder.parent_path() / "share" / "tuvra" / name}) {
        if (IsFolder(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

ResourceLocator::ResourceLocator() {
    std::filesystem::path programFolder = ProgramFolder();
    std::optional<std::filesystem::path> found =
        programFolder.empty() ? std::nullopt : FindAssetsFolder(programFolder);
    // A missing generated folder is left as an empty path without a message; only missing assets
    // are logged as an error.
    if (!programFolder.empty()) {
        _generatedFolder = FindGeneratedFolder(programFolder).value_or(std::filesystem::path());
    }
    if (found) {
        _assetsFolder = *found;
    } else {
        Log::Error("resources: no assets folder next to the program (" + programFolder.string() +
                   "/assets) or in its install prefix (share/tuvra/assets)");
    }
}

ResourceLocator::ResourceLocator(std::filesystem::path assetsFolder, std::filesystem::path generatedFolder)
    : _assetsFolder(std::move(assetsFolder)), _generatedFolder(std::move(generatedFolder)) {}

std::optional<std::filesystem::path>
ResourceLocator::FindAssetsFolder(const std::filesystem::path& programFolder) {
    return FindBesideOrInstalled(programFolder, "assets");
}

std::optional<std::filesystem::path>
ResourceLocator::FindGeneratedFolder(const std::filesystem::path& programFolder) {
    return FindBesideOrInstalled(programFolder, "generated");
}

// On Linux /proc/self/exe links to the running binary, so the result does not depend on the
// current folder. A failed read gives an empty path, which the constructor tests for.
std::filesystem::path ResourceLocator::ProgramFolder() {
    std::error_code failure;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path() : program.parent_path();
}

// A second call for the same name replaces the first. The file is not checked here but at each
// lookup.
void ResourceLocator::SetOverride(std::string_view name, std::filesystem::path filePath) {
    _overrides.insert_or_assign(std::string(name), std::move(filePath));
}

// Judges the text alone, without touching the disk. Parts are compared whole, so "a..b" passes,
// while "a/../b" is refused even though it would end up inside the folder. A NUL is refused
// because system calls would end the path there.
bool ResourceLocator::IsValidName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> ResourceLocator::Find(std::string_view name) const {
    return Locate(name, false);
}

std::optional<std::filesystem::path> ResourceLocator::Locate(std::string_view name,
                                                             bool warnWhenMissing) const {
    // An override settles the lookup: when its file is missing, the packaged resource is not used
    // in its place. It also comes before the name check, so an overridden name need not be a valid
    // relative path.
    if (auto overridden = _overrides.find(name); overridden != _overrides.end()) {
        if (IsRegularFile(overridden->second)) {
            return overridden->second;
        }
        if (warnWhenMissing) {
            Log::Warning("resources: \"" + std::string(name) + "\" is set to " + overridden->second.string() +
                         ", which is not a readable file");
        }
        return std::nullopt;
    }
    if (!IsValidName(name)) {
        // Logged whatever `warnWhenMissing` says, so Find reports a bad name too.
        Log::Warning("resources: rejected the resource name \"" + std::string(name) +
                     "\": names are relative and stay inside the assets folder");
        return std::nullopt;
    }
    std::optional<std::filesystem::path> found = FindPackaged(name);
    if (!found && warnWhenMissing) {
        Log::Warning("resources: no resource \"" + std::string(name) + "\" in the assets folder " +
                     (_assetsFolder.empty() ? std::string("(none found)") : _assetsFolder.string()) +
                     " or the generated folder " +
                     (_generatedFolder.empty() ? std::string("(none found)") : _generatedFolder.string()));
    }
    return found;
}

// The folder outranks the extension: "menu.txt" among the assets wins over a bare "menu" in the
// generated folder.
std::optional<std::filesystem::path> ResourceLocator::FindPackaged(std::string_view name) const {
    if (std::optional<std::filesystem::path> found = FindIn(_assetsFolder, name)) {
        return found;
    }
    return FindIn(_generatedFolder, name);
}

std::optional<std::filesystem::path> ResourceLocator::FindIn(const std::filesystem::path& folder,
                                                             std::string_view name) {
    if (folder.empty()) {
        return std::nullopt;
    }
    // Extensions are appended, never swapped: "menu.v2" is tried as "menu.v2", then "menu.v2.json"
    // and so on. A folder with a matching name is passed over.
    for (const char* extension : Extensions) {
        std::filesystem::path candidate = folder / (std::string(name) + extension);
        if (IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceLocator::LoadText(std::string_view name) const {
    std::optional<std::filesystem::path> path = Locate(name, true);
    if (!path) {
        return std::nullopt;
    }
    std::string error;
    // Locate checks only that the path is a regular file, so reading can still fail, for example
    // on permissions.
    std::optional<std::string> content = AtomicFile::Read(*path, &error);
    if (!content) {
        Log::Warning("resources: cannot load \"" + std::string(name) + "\": " + error);
    }
    return content;
}

// Going through LoadText gives the same overrides, search order and warnings. Each char converts
// modulo 256, so a byte of 0xFF arrives as 255 even where char is signed.
std::optional<std::vector<std::uint8_t>> ResourceLocator::LoadBytes(std::string_view name) const {
    std::optional<std::string> content = LoadText(name);
    if (!content) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

} // namespace Platform::Storage
