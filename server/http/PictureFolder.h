#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace TuvraServer {

// The folder the web side serves pictures from. A name finds a regular file inside the folder or
// nothing: no "..", no absolute name, no link that leads out of the folder. A name without an extension
// also finds that name with ".png", then ".gif", as the game names its pictures by id.
class PictureFolder {
public:
    // An empty or missing root finds nothing.
    explicit PictureFolder(const std::filesystem::path& root);

    // `name` is already percent-decoded, relative to the folder, e.g. "weapon_sword.png".
    std::optional<std::filesystem::path> Find(std::string_view name) const;

    const std::filesystem::path& Root() const { return _root; }

    // The folder the build or the install puts next to the program, or empty when there is none.
    static std::filesystem::path FindBeside(const std::filesystem::path& programFolder);

private:
    std::optional<std::filesystem::path> Confined(const std::filesystem::path& candidate) const;

    std::filesystem::path _root; // canonical; empty when there is no folder
};

} // namespace TuvraServer
