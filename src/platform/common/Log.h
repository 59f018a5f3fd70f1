#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The engine log: stderr, and a file under the data folder when one is opened. Safe to call from
// any thread. Every line has the values of secret keys ("pwd", "digpwd") masked before it is written.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    // Also appends every line to `path`; returns false (and keeps logging to stderr) when it can't open it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // When false, nothing is written to stderr (lines still reach the file). Tests use it to stay quiet.
    static void SetConsoleEnabled(bool enabled);
};

} // namespace Platform
