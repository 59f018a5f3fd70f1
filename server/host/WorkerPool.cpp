/*
 * Worker threads share one deque of jobs: each takes the front job, runs it unlocked and passes
 * the continuation it returns to the post-back. A stop takes precedence over waiting jobs.
 */
#include "server/host/WorkerPool.h"

#include "platform/common/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace TuvraServer {

WorkerPool::WorkerPool(std::size_t threads, PostBack postBack)
    : _size(std::max<std::size_t>(threads, 1)), _postBack(std::move(postBack)) {}

void WorkerPool::Start() {
    _threads.reserve(_size);
    for (std::size_t i = 0; i < _size; ++i) {
        _threads.emplace_back([this] { Work(); });
    }
}

// If Start never ran there are no threads, and only the queued jobs are dropped.
WorkerPool::~WorkerPool() {
    {
        std::lock_guard guard(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _ready.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void WorkerPool::Run(Job job) {
    {
        std::lock_guard guard(_mutex);
        // A job offered this late is dropped silently; its continuation never comes.
        if (_stopping) {
            return;
        }
        _jobs.push_back(std::move(job));
    }
    _ready.notify_one();
}

void WorkerPool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _ready.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            // Called on the worker's own thread, so `_postBack` must allow calls from several
            // threads at once. An exception leaving this function would end the process.
            _postBack(job());
        } catch (const std::exception& error) {
            // The connection waiting for this answer stays held; a log line is all that can be done here.
            Platform::Log::Error(std::string("server: a background job failed: ") + error.what());
        }
    }
}

} // namespace TuvraServer
