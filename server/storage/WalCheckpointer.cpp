/*
 * Runs checkpoints in a timed loop on one worker thread. The constructor opens the connection
 * before it starts the thread, and the destructor closes it only after the join, because the loop
 * uses it to the end. The mutex guards the stop flag and the run count, not the connection.
 */
#include "server/storage/WalCheckpointer.h"

#include "platform/common/Log.h"
#include "server/storage/SqliteDatabase.h"

#include <sqlite3.h>
#include <string>

namespace TuvraServer {

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file, std::chrono::milliseconds interval)
    : _interval(interval) {
    const int opened =
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // Copied into a string before the close, since SQLite's message belongs to the handle.
        const std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
        sqlite3_close(_db);
        throw StoreError("checkpointer cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(_db, 2000);
    _thread = std::thread([this] { Loop(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so the loop can't test the flag, miss the wake-up and sleep a whole
        // interval.
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
    sqlite3_close(_db);
}

int WalCheckpointer::Runs() const {
    std::lock_guard lock(_mutex);
    return _runs;
}

void WalCheckpointer::Loop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // A stop during this wait ends it early, and one more checkpoint still runs before the
        // loop tests the flag.
        _wake.wait_for(lock, _interval, [this] { return _stopping; });
        lock.unlock();
        Checkpoint();
        lock.lock();
        ++_runs;
    }
}

void WalCheckpointer::Checkpoint() {
    const int result = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means a reader or writer held part of the log this time; the next run takes the rest.
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        Platform::Log::Warning(std::string("store: checkpoint failed: ") + sqlite3_errmsg(_db));
    }
}

} // namespace TuvraServer
