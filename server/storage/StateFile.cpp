/*
 * Separates two kinds of failure: a file that can't be read passes on the reader's own reason,
 * while bad JSON, a root that is no object and content the callback rejects all end in one catch
 * that names the file.
 */
#include "server/storage/StateFile.h"

#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Value.h"
#include "platform/storage/AtomicFile.h"

#include <optional>
#include <system_error>

namespace TuvraServer {

bool ReadStateFile(const std::filesystem::path& file, std::string_view what, std::string* error,
                   const std::function<void()>& onMissing,
                   const std::function<void(const Platform::Json::Value& root)>& onObject) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        onMissing();
        return true;
    }
    std::string readError;
    const std::optional<std::string> text = Platform::Storage::AtomicFile::Read(file, &readError);
    if (!text) {
        if (error)
            *error = readError;
        return false;
    }
    try {
        const auto document = Platform::Json::Document::Parse(*text);
        const Platform::Json::Value root = document.Root();
        if (!root.IsObject()) {
            throw Platform::Json::JsonError("expected an object");
        }
        // A JsonError can come after `onObject` has already used part of the data, so a false
        // result does not mean the caller's state is untouched.
        onObject(root);
        return true;
    } catch (const Platform::Json::JsonError& parseError) {
        if (error)
            *error = file.string() + " is not " + std::string(what) + ": " + parseError.what();
        return false;
    }
}

} // namespace TuvraServer
