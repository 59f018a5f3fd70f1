#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Platform::Json {
class Value;
}

namespace TuvraServer {

// Reads one of the server's JSON state files (accounts, chat history). A file that does not exist yet is
// a fresh start: `onMissing` runs and the read succeeds. Otherwise the file must hold a JSON object,
// which `onObject` reads (throwing Platform::Json::JsonError for what it can't use). On failure: false,
// with a one-line reason in `error` naming the file as "not WHAT".
bool ReadStateFile(const std::filesystem::path& file, std::string_view what, std::string* error,
                   const std::function<void()>& onMissing,
                   const std::function<void(const Platform::Json::Value& root)>& onObject);

} // namespace TuvraServer
