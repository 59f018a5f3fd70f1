#pragma once

#include <string>
#include <string_view>

namespace Platform::Storage {

// The stored settings: string keys to string values, kept across runs. Changes live in memory until
// Save(). Main thread only.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // False (and nothing changes) when the key or the value is not valid UTF-8.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // False when the values could not be written; they stay in memory for a later attempt.
    virtual bool Save() = 0;
};

} // namespace Platform::Storage
