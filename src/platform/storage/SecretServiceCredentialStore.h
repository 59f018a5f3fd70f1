#pragma once

#include "platform/storage/ICredentialStore.h"

#include <chrono>
#include <memory>
#include <string>

namespace Platform::Storage {

// Secrets in the desktop keyring (the Secret Service over the D-Bus session bus), one item per key,
// told apart from other programs' items by a schema of our own and from other data folders by the
// `profile` attribute. Every call is bounded by a deadline, so a keyring that never answers (or a
// bus that accepts but stays silent) costs a delay, never a hang.
class SecretServiceCredentialStore : public ICredentialStore {
public:
    static constexpr const char* SchemaName = "org.tuvra.Client.Credential";

    // Nothing, with the reason in `error`, when no session bus is known or no Secret Service
    // answers within `probeTimeout`. Never starts a bus of its own.
    static std::unique_ptr<SecretServiceCredentialStore> Connect(std::string profile,
                                                                 std::chrono::milliseconds probeTimeout,
                                                                 std::chrono::milliseconds callTimeout,
                                                                 std::string* error = nullptr);
    ~SecretServiceCredentialStore() override;

    bool Set(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view key) override;
    bool Remove(std::string_view key) override;

private:
    struct Connection;

    SecretServiceCredentialStore(std::unique_ptr<Connection> connection, std::string profile,
                                 std::chrono::milliseconds callTimeout);

    std::unique_ptr<Connection> _connection;
    std::string _profile;
    std::chrono::milliseconds _callTimeout;
};

} // namespace Platform::Storage
