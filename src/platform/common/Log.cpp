/*
 * Writes time-stamped lines to stderr and an optional file through one sink shared by the whole
 * process. Write builds the complete masked line before it takes the sink's mutex, so the lock
 * covers only the output; opening, closing and the console switch take the same mutex, so no
 * destination changes in the middle of a line.
 */
#include "platform/common/Log.h"

#include "platform/common/SecretMask.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Platform {
namespace {

struct Sink {
    std::mutex Mutex;
    std::ofstream File;
    bool Console = true;
};

Sink& TheSink() {
    // Made on first use, which lets static initialisers log too.
    static Sink sink;
    return sink;
}

const char* LevelName(Log::Level level) {
    switch (level) {
    case Log::Level::Info:
        return "info";
    case Log::Level::Warning:
        return "warning";
    case Log::Level::Error:
        return "error";
    }
    return "info";
}

std::string TimeStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%H:%M:%S", &parts);
    return buffer;
}

} // namespace

void Log::Write(Level level, std::string_view text) {
    std::string line = TimeStamp() + " [" + LevelName(level) + "] " + MaskSecrets(text) + "\n";
    Sink& sink = TheSink();
    std::lock_guard guard(sink.Mutex);
    if (sink.Console) {
        // Flushed line by line, so little is lost if the process dies.
        std::cerr << line << std::flush;
    }
    if (sink.File.is_open()) {
        sink.File << line << std::flush;
    }
}

bool Log::OpenFile(const std::string& path) {
    Sink& sink = TheSink();
    std::lock_guard guard(sink.Mutex);
    // Opening a stream that is already open fails, so the old file is closed first; it stays
    // closed even if the new one can't be opened.
    sink.File.close();
    sink.File.open(path, std::ios::app);
    return sink.File.is_open();
}

void Log::CloseFile() {
    Sink& sink = TheSink();
    std::lock_guard guard(sink.Mutex);
    sink.File.close();
}

void Log::SetConsoleEnabled(bool enabled) {
    Sink& sink = TheSink();
    std::lock_guard guard(sink.Mutex);
    sink.Console = enabled;
}

} // namespace Platform
