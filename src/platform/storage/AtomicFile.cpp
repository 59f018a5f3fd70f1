/*
 * Replaces and reads whole files through POSIX calls. Write fills a temporary file beside the
 * target, flushes it and renames it over the target, so whoever opens the path finds the old
 * content or the new, not a mixture. Read collects a regular file into one string. Failures come
 * back as the return value, with a message when the caller passes `error`.
 */
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Storage {
namespace {

// Takes the error code as an argument because cleanup calls such as close can overwrite errno
// before the message is built.
void SetError(std::string* error, const std::filesystem::path& path, std::string_view step, int code) {
    if (error != nullptr) {
        *error = "cannot " + std::string(step) + " " + path.string() + ": " + std::strerror(code);
    }
}

// One write may take only part of the bytes: if 4 of 10 are accepted, the loop goes on with the
// other 6. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on folders, and the
// new content is already safely on disk by then.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                       std::filesystem::perms mode) {
    // A path ending in a slash, like "data/", has no file name to replace.
    if (path.filename().empty()) {
        SetError(error, path, "write", EISDIR);
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // The temporary sits next to the target so the final rename never crosses file systems.
    std::string hidden = path.filename().string();
    hidden.insert(hidden.begin(), '.');
    // "save.json" becomes ".save.json.tmp-XXXXXX"; mkostemp overwrites the six X in place, so
    // `temporary` then holds the real name.
    hidden += ".tmp-XXXXXX";
    std::string temporary = (folder / hidden).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, path, "create a temporary file for", errno);
        return false;
    }

    // Sees `fd` by reference, so it closes the file only while it is open. Callers pass errno by
    // value, which fixes it before the cleanup.
    auto fail = [&](std::string_view step, int code) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        SetError(error, path, step, code);
        return false;
    };

    // mkostemp creates the file for its owner only; fchmod sets `mode` exactly, without the umask.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        return fail("set the permissions of", errno);
    }
    if (!WriteAll(fd, bytes)) {
        return fail("write", errno);
    }
    // Needed before the rename, or a power loss could leave the target's name on incomplete
    // content.
    if (::fsync(fd) != 0) {
        return fail("flush", errno);
    }
    int closed = ::close(fd);
    // Cleared even when close failed: the number may already belong to another file, so `fail`
    // must not close it again.
    fd = -1;
    if (closed != 0) {
        return fail("close", errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("replace", errno);
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, path, "open", errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int code = errno;
        ::close(fd);
        SetError(error, path, "inspect", code);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        SetError(error, path, "read", S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        return std::nullopt;
    }

    // Reads straight into the result, sized one past the file so a stable file needs no regrowth:
    // callers keep secrets in these bytes and wipe them, which a reallocated copy would escape.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        // Also keeps the requested length above zero, since a read of 0 bytes returns 0 and would
        // pass for the end of the file. For a 10-byte file the buffer is 11: the first read can
        // bring 10, the next returns 0 and ends the loop.
        if (used == content.size()) {
            content.resize(content.size() * 2);
        }
        ssize_t count = ::read(fd, content.data() + used, content.size() - used);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            int code = errno;
            ::close(fd);
            SetError(error, path, "read", code);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    // Cuts off the unused tail; an empty file gives an empty string, not nullopt.
    content.resize(used);
    ::close(fd);
    return content;
}

} // namespace Platform::Storage
