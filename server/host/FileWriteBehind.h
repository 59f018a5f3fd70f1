#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace TuvraServer {

// Writes files whole and atomically on a thread of its own, so a slow disk (a sync that takes a
// moment) never holds up the thread that asked. Only the newest text of a file is kept while it waits:
// a file changed ten times during one write is written once more, not ten times.
class FileWriteBehind {
public:
    FileWriteBehind() = default;
    FileWriteBehind(const FileWriteBehind&) = delete;
    FileWriteBehind& operator=(const FileWriteBehind&) = delete;
    // Writes whatever is still waiting (on the calling thread when Start never ran), then joins.
    ~FileWriteBehind();

    // Starts the writer thread; it inherits the caller's signal mask. Call once.
    void Start();

    // From any thread: `text` replaces what `file` holds, soon. A failed write is logged.
    void Write(std::filesystem::path file, std::string text, std::filesystem::perms mode);
    // Returns once everything asked for before the call has been written (or has failed). After Start.
    void Flush();

private:
    struct Pending {
        std::string Text;
        std::filesystem::perms Mode;
    };

    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::filesystem::path, Pending> _pending;
    bool _writing = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace TuvraServer
