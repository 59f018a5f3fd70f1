/*
 * Callers queue text in a map keyed by path, and the writer loop takes entries out one at a time
 * and writes each with the mutex released. One condition variable serves both directions: it tells
 * the loop of new work or of the stop, and tells Flush that a write has ended.
 */
#include "server/host/FileWriteBehind.h"

#include "platform/common/Log.h"
#include "platform/storage/AtomicFile.h"

#include <utility>

namespace TuvraServer {

FileWriteBehind::~FileWriteBehind() {
    {
        std::lock_guard guard(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    } else {
        // `_stopping` is already set, so this drains the map and returns instead of waiting for
        // more.
        Run();
    }
}

void FileWriteBehind::Start() {
    _thread = std::thread([this] { Run(); });
}

void FileWriteBehind::Write(std::filesystem::path file, std::string text, std::filesystem::perms mode) {
    {
        std::lock_guard guard(_mutex);
        _pending.insert_or_assign(std::move(file), Pending{std::move(text), mode});
    }
    _changed.notify_all();
}

void FileWriteBehind::Flush() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _pending.empty() && !_writing; });
}

// Ends only when asked to and nothing is left to write.
void FileWriteBehind::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_pending.empty(); });
        if (_pending.empty()) {
            return;
        }
        // The extracted node owns path and text, so a Write for the same file during the disk work
        // queues a fresh entry.
        auto next = _pending.extract(_pending.begin());
        // Set before unlocking, or Flush could see an empty map while this text is not yet on
        // disk.
        _writing = true;
        lock.unlock();
        std::string error;
        if (!Platform::Storage::AtomicFile::Write(next.key(), next.mapped().Text, &error,
                                                  next.mapped().Mode)) {
            Platform::Log::Error("cannot write " + next.key().string() + ": " + error);
        }
        lock.lock();
        _writing = false;
        _changed.notify_all();
    }
}

} // namespace TuvraServer
