#pragma once

#include "platform/storage/DataFolder.h"
#include "platform/storage/ISettingsStore.h"
#include "platform/storage/StringMapJson.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Storage {

// ISettingsStore kept as one JSON object in `settings.json` under the data folder.
//
// The file is read once, on construction. A file that cannot be read or parsed is reported and the
// store starts empty; a corrupt one is first copied to `settings.json.bad` so a hand edit gone wrong
// can be recovered. The original is left in place until the next successful Save() replaces it.
// Save() writes atomically and creates the data folder when needed.
class SettingsStore : public ISettingsStore {
public:
    static constexpr std::string_view FileName = "settings.json";
    static constexpr std::string_view BadCopySuffix = ".bad";

    explicit SettingsStore(DataFolder folder);

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Save() override;

    const std::filesystem::path& FilePath() const { return _file; }

private:
    void Load();
    void KeepBadCopy(std::string_view content) const;

    DataFolder _folder;
    std::filesystem::path _file;
    StringMap _values;
};

} // namespace Platform::Storage
