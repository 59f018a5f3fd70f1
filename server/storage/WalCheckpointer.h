#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace TuvraServer {

// Moves a write-ahead-logged database's log into the database file on a thread of its own, so the game
// thread's commits never wait for the checkpoint's disk syncs. Its own connection runs a passive
// checkpoint (one that never blocks writers) every `interval`, and a last one when it goes. The game
// thread's connection turns its own automatic checkpoints off (SqliteDatabase::HandCheckpointsOver).
class WalCheckpointer {
public:
    // Throws StoreError when the file cannot be opened.
    WalCheckpointer(const std::filesystem::path& file, std::chrono::milliseconds interval);
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    ~WalCheckpointer();

    // Checkpoints run so far; for tests.
    int Runs() const;

private:
    void Loop();
    void Checkpoint();

    sqlite3* _db = nullptr;
    std::chrono::milliseconds _interval;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    int _runs = 0;
    std::thread _thread;
};

} // namespace TuvraServer
