/*
 * Turns a requested name into the path of a regular file under one root folder. The name is first
 * checked as text, then the candidate is resolved through its links and compared with the root,
 * which was made canonical too so that both have the same form. Without a root, lookups find
 * nothing.
 */
#include "server/http/PictureFolder.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace TuvraServer {
namespace {

namespace fs = std::filesystem;

// Refuses what could name a file outside the folder before the file system is asked at all.
bool IsPlainRelative(const fs::path& name) {
    if (name.empty() || name.has_root_path()) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; });
}

// Compares whole path parts, so /a/pictures2/x.png is not inside /a/pictures. The root itself does
// not count either, as no part is left over.
bool IsInside(const fs::path& file, const fs::path& root) {
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

} // namespace

PictureFolder::PictureFolder(const fs::path& root) {
    std::error_code error;
    if (!root.empty() && fs::is_directory(root, error)) {
        // On failure canonical returns an empty path, the same state as having no folder.
        _root = fs::canonical(root, error);
    }
}

fs::path PictureFolder::FindBeside(const fs::path& programFolder) {
    std::error_code ignored;
    for (const fs::path& candidate :
         {programFolder / "pictures", programFolder / ".." / "share" / "tuvra" / "pictures"}) {
        if (fs::is_directory(candidate, ignored)) {
            return candidate;
        }
    }
    return {};
}

std::optional<fs::path> PictureFolder::Find(std::string_view name) const {
    // A zero byte would cut the name short in the system calls beneath, so the file opened would
    // differ from the name checked.
    if (_root.empty() || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const fs::path relative(name);
    if (!IsPlainRelative(relative)) {
        return std::nullopt;
    }
    if (auto found = Confined(_root / relative)) {
        return found;
    }
    // "cat" goes on to try cat.png and then cat.gif, but "cat.jpg" is not retried as
    // "cat.jpg.png".
    if (relative.has_extension()) {
        return std::nullopt;
    }
    for (const char* extension : std::array{".png", ".gif"}) {
        fs::path withExtension = _root / relative;
        // Appends without a separator; the / operator would give "cat/.png".
        withExtension += extension;
        if (auto found = Confined(withExtension)) {
            return found;
        }
    }
    return std::nullopt;
}

// The file the candidate really is, links followed, if that is a regular file inside the folder.
std::optional<fs::path> PictureFolder::Confined(const fs::path& candidate) const {
    std::error_code error;
    const fs::path real = fs::canonical(candidate, error);
    if (error || !IsInside(real, _root) || !fs::is_regular_file(real, error)) {
        return std::nullopt;
    }
    return real;
}

} // namespace TuvraServer
