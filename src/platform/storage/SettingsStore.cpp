/*
 * Holds the settings in a map in memory, filled from the file once during construction and written
 * back as a whole by Save. Setters and DeleteKey touch only the map, so their changes are lost
 * unless Save follows. Problems with the file are logged and never stop construction; the map then
 * just stays empty.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/common/Log.h"
#include "platform/storage/AtomicFile.h"

#include <system_error>

namespace Platform::Storage {

// _file is built from the _folder member, not from the parameter, which has been moved from by
// then. This relies on _folder being declared before _file.
SettingsStore::SettingsStore(DataFolder folder) : _folder(std::move(folder)), _file(_folder.File(FileName)) {
    Load();
}

void SettingsStore::Load() {
    std::error_code failure;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and is not mistaken for a first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(_file, failure))) {
        return; // first start: nothing stored yet
    }
    std::string error;
    std::optional<std::string> content = AtomicFile::Read(_file, &error);
    if (!content) {
        Log::Warning("settings: starting with no stored settings: " + error);
        return;
    }
    std::vector<std::string> skipped;
    std::optional<StringMap> values = StringMapJson::Read(*content, &error, &skipped);
    if (!values) {
        Log::Warning("settings: " + _file.string() + " is " + error + "; starting with no stored settings");
        KeepBadCopy(*content);
        return;
    }
    for (const std::string& key : skipped) {
        Log::Warning("settings: ignored \"" + key + "\" in " + _file.string() +
                     ": its value is not a string");
    }
    _values = std::move(*values);
}

void SettingsStore::KeepBadCopy(std::string_view content) const {
    std::filesystem::path copy = _file;
    // Appends to the file name itself, giving settings.json.bad; the / operator would have made a
    // path below the file.
    copy += BadCopySuffix;
    std::string error;
    if (AtomicFile::Write(copy, content, &error)) {
        Log::Warning("settings: the unreadable file was copied to " + copy.string());
    } else {
        Log::Warning("settings: could not keep a copy of the unreadable file: " + error);
    }
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = _values.find(key);
    return found != _values.end() ? found->second : std::string(defaultValue);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    // The file must stay valid JSON: one bad byte would cost every setting at the next start.
    if (!StringMapJson::IsValidUtf8(key) || !StringMapJson::IsValidUtf8(value)) {
        Log::Warning("settings: refused a setting whose key or value is not valid UTF-8");
        return false;
    }
    _values.insert_or_assign(std::string(key), std::string(value));
    return true;
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
}

bool SettingsStore::Save() {
    std::string error;
    // The folder has to exist before the write, and the short circuit skips the write when it
    // cannot be made. Either step leaves its reason in the same error string.
    if (!_folder.Ensure(&error) || !AtomicFile::Write(_file, StringMapJson::Write(_values), &error)) {
        Log::Warning("settings: not saved: " + error);
        return false;
    }
    return true;
}

} // namespace Platform::Storage
