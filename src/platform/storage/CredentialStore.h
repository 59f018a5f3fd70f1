#pragma once

#include "platform/storage/DataFolder.h"
#include "platform/storage/ICredentialStore.h"

#include <chrono>
#include <memory>

namespace Platform::Storage {

struct CredentialStoreOptions {
    // False skips the keyring altogether (tests, or a user who wants the file).
    bool UseKeyring = true;
    // How long the keyring may take to answer at start before the file is used instead.
    std::chrono::milliseconds KeyringProbeTimeout{1500};
    // Longest wait for one keyring call; an unlock prompt has to fit in it.
    std::chrono::milliseconds KeyringCallTimeout{20000};
};

// The client's credential storage: the desktop keyring when one answers at start, else the
// encrypted file under the data folder. The choice is made once, in the constructor, and logged.
// A keyring can answer and still refuse to store (no default collection, an unlock prompt that
// cannot be shown on this display): such a secret goes to the file instead, so reads look in the
// keyring first and then in the file, and removal clears both.
class CredentialStore : public ICredentialStore {
public:
    enum class Backend { Keyring, File };

    explicit CredentialStore(DataFolder folder, CredentialStoreOptions options = {});
    // Uses `keyring` (may be null) as the keyring; for other keyrings and for tests.
    CredentialStore(std::unique_ptr<ICredentialStore> keyring, DataFolder folder);
    ~CredentialStore() override;

    Backend ActiveBackend() const { return _keyring ? Backend::Keyring : Backend::File; }

    bool Set(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view key) override;
    bool Remove(std::string_view key) override;

private:
    std::unique_ptr<ICredentialStore> _keyring; // null when none answered
    std::unique_ptr<ICredentialStore> _file;
};

} // namespace Platform::Storage
