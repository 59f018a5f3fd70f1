#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Storage {

// The one folder that holds everything the client writes (settings, credentials, logs).
// Resolution order: an explicit `--data-dir` value, then $XDG_DATA_HOME/tuvra, then
// $HOME/.local/share/tuvra. The folder is only created when something is about to be written.
class DataFolder {
public:
    // The parts of the process environment the resolution looks at; tests fill it by hand.
    struct Environment {
        std::optional<std::string> XdgDataHome;
        std::optional<std::string> Home;

        // $XDG_DATA_HOME and $HOME; when HOME is unset, the home folder from the user database.
        static Environment FromProcess();
    };

    static constexpr std::string_view AppFolderName = "tuvra";

    // Nothing when no rule applies (no explicit folder and no usable home); `error` then says why.
    // An explicit folder given as a relative path is taken relative to the current folder.
    static std::optional<DataFolder> Resolve(const std::optional<std::string>& explicitFolder,
                                             const Environment& environment, std::string* error = nullptr);

    explicit DataFolder(std::filesystem::path path);

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }

    // Creates the folder (rwx------, and any missing parents likewise) unless it already exists.
    // False with a one-line reason when it cannot be made or something else is in the way.
    bool Ensure(std::string* error = nullptr) const;

private:
    std::filesystem::path _path;
};

} // namespace Platform::Storage
