#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Storage {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the target, so readers see either the old or the
// new content, never a half-written file. Failures leave the old file as it was and report a one-line
// reason (naming the file and the failing step) through `error`.
class AtomicFile {
public:
    // rw-r--r--: ordinary files (settings).
    static constexpr std::filesystem::perms SharedMode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    // rw-------: files only the owner may read (keys, credentials).
    static constexpr std::filesystem::perms PrivateMode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                      std::filesystem::perms mode = SharedMode);

    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace Platform::Storage
