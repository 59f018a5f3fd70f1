/*
 * Puts two credential stores behind one interface. Set tries the keyring first and falls back to
 * the encrypted file, Get asks in the same order, and Remove goes to both. Both constructors build
 * the file store, so `_file` is there for every call, while `_keyring` has to be tested before it
 * is used.
 */
#include "platform/storage/CredentialStore.h"

#include "platform/common/Log.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/SecretServiceCredentialStore.h"

namespace Platform::Storage {

CredentialStore::CredentialStore(DataFolder folder, CredentialStoreOptions options) {
    if (options.UseKeyring) {
        std::string reason;
        _keyring = SecretServiceCredentialStore::Connect(folder.Path().string(), options.KeyringProbeTimeout,
                                                         options.KeyringCallTimeout, &reason);
        if (_keyring) {
            Log::Info("credentials: kept in the desktop keyring");
        } else {
            Log::Info("credentials: no keyring (" + reason +
                      "); kept in an encrypted file in the data folder");
        }
    }
    // `folder` is moved from only here, after the keyring probe above has read its path.
    _file = std::make_unique<FileCredentialStore>(std::move(folder));
}

CredentialStore::CredentialStore(std::unique_ptr<ICredentialStore> keyring, DataFolder folder)
    : _keyring(std::move(keyring)), _file(std::make_unique<FileCredentialStore>(std::move(folder))) {}

CredentialStore::~CredentialStore() = default;

bool CredentialStore::Set(std::string_view key, std::string_view secret) {
    if (_keyring) {
        if (_keyring->Set(key, secret)) {
            _file->Remove(key); // an older copy from a time the keyring refused must not linger
            return true;
        }
        Log::Warning("credentials: the keyring refused \"" + std::string(key) +
                     "\"; using the encrypted file");
    }
    return _file->Set(key, secret);
}

std::optional<std::string> CredentialStore::Get(std::string_view key) {
    if (_keyring) {
        if (std::optional<std::string> secret = _keyring->Get(key)) {
            return secret;
        }
    }
    return _file->Get(key);
}

bool CredentialStore::Remove(std::string_view key) {
    // The keyring's result is kept in a variable and the file call stands left of `&&`, so a
    // keyring failure cannot keep the file's copy from being removed.
    bool removed = _keyring ? _keyring->Remove(key) : true;
    return _file->Remove(key) && removed;
}

} // namespace Platform::Storage
