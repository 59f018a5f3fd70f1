#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Storage {

// The device's encrypted storage for secrets (the remembered password and digit code), by key.
// Secrets never reach a log or a plain file. Main thread only; calls may block briefly.
class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;

    virtual bool Set(std::string_view key, std::string_view secret) = 0;
    // Nothing when no secret is stored under the key or the storage cannot be read.
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    // True when the key is gone afterwards, whether or not it was there before.
    virtual bool Remove(std::string_view key) = 0;
};

} // namespace Platform::Storage
