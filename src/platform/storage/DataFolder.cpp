/*
 * Works out where the program's data lives and creates that folder on demand. FromProcess takes a
 * snapshot of the environment, Resolve turns it and an optional explicit folder into a path
 * without creating anything, and Ensure later makes the directories that are missing. Failures
 * come back as an empty optional or false, with the reason written through `error` when the caller
 * passed one.
 */
#include "platform/storage/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform::Storage {
namespace {

// A variable set to nothing counts as unset, so an empty HOME still leads to the user database
// lookup.
std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> HomeFromUserDatabase() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with `found` still null, so both are
    // tested. `pw_dir` points into `buffer`, hence the string copy below.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

bool IsUsable(const std::optional<std::string>& value) {
    return value.has_value() && !value->empty();
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

} // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() {
    Environment environment;
    environment.XdgDataHome = NonEmptyVariable("XDG_DATA_HOME");
    environment.Home = NonEmptyVariable("HOME");
    if (!environment.Home) {
        environment.Home = HomeFromUserDatabase();
    }
    return environment;
}

std::optional<DataFolder> DataFolder::Resolve(const std::optional<std::string>& explicitFolder,
                                              const Environment& environment, std::string* error) {
    if (explicitFolder) {
        // An empty explicit folder is an error and does not fall through to the environment rules.
        if (explicitFolder->empty()) {
            SetError(error, "the data folder given on the command line is empty");
            return std::nullopt;
        }
        std::error_code failure;
        std::filesystem::path absolute = std::filesystem::absolute(*explicitFolder, failure);
        if (failure) {
            SetError(error, "cannot use the data folder " + *explicitFolder + ": " + failure.message());
            return std::nullopt;
        }
        std::filesystem::path normal = absolute.lexically_normal();
        // A path ending in a slash has an empty filename. The root "/" has one too, but no
        // relative part, so it is left alone.
        if (normal.filename().empty() && normal.has_relative_path()) {
            normal = normal.parent_path(); // "/srv/data/" and "/srv/data" are one folder
        }
        return DataFolder(normal);
    }
    // A relative XDG_DATA_HOME is invalid by the base directory rules and is ignored.
    if (IsUsable(environment.XdgDataHome) && std::filesystem::path(*environment.XdgDataHome).is_absolute()) {
        return DataFolder(std::filesystem::path(*environment.XdgDataHome) / AppFolderName);
    }
    if (IsUsable(environment.Home)) {
        return DataFolder(std::filesystem::path(*environment.Home) / ".local" / "share" / AppFolderName);
    }
    SetError(error,
             "cannot find a data folder: no --data-dir given and neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
}

DataFolder::DataFolder(std::filesystem::path path) : _path(std::move(path)) {}

bool DataFolder::Ensure(std::string* error) const {
    if (_path.empty()) {
        SetError(error, "the data folder has no path");
        return false;
    }
    // Walk down from the first missing ancestor so every folder made here is private, as the base
    // directory rules ask for the folders under the home.
    std::filesystem::path current;
    // For "/home/a/.local", `current` becomes "/", "/home", "/home/a" and then the full path, so
    // each parent exists before its child is made.
    for (const auto& part : _path) {
        current /= part;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder is accepted as a folder.
        if (::stat(current.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                SetError(error, "cannot create the data folder " + _path.string() + ": " + current.string() +
                                    " exists and is not a folder");
                return false;
            }
            continue;
        }
        if (errno != ENOENT) {
            SetError(error, "cannot create the data folder " + _path.string() + ": " + current.string() +
                                ": " + std::strerror(errno));
            return false;
        }
        // Another process may create the folder between the stat and the mkdir; EEXIST is
        // therefore not a failure.
        if (::mkdir(current.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            SetError(error, "cannot create the data folder " + _path.string() + ": " + current.string() +
                                ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

} // namespace Platform::Storage
