#pragma once

#include "platform/storage/DataFolder.h"
#include "platform/storage/ICredentialStore.h"

#include <string_view>

namespace Platform::Storage {

// Secrets in one encrypted file under the data folder, for machines without a keyring.
//
// The whole entry table (key names included) is sealed with XChaCha20-Poly1305 (libsodium's IETF
// AEAD): a fresh random 192-bit nonce per write, and the file header as associated data so a
// tampered or foreign file is refused rather than misread. The 256-bit key is random and lives in a
// separate rw------- key file next to it. That keeps secrets out of backups or copies of the
// credentials file alone and off casual reads of the folder; it is no defence against someone who
// can read the whole data folder as this user, which only a keyring can give.
class FileCredentialStore : public ICredentialStore {
public:
    static constexpr std::string_view FileName = "credentials.bin";
    static constexpr std::string_view KeyFileName = "credentials.key";

    explicit FileCredentialStore(DataFolder folder);

    bool Set(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view key) override;
    bool Remove(std::string_view key) override;

private:
    class Key;
    class Entries;

    std::optional<Key> LoadKey(bool createWhenMissing) const;
    Entries LoadEntries(const Key& key) const;
    bool SaveEntries(const Key& key, const Entries& entries) const;

    DataFolder _folder;
    bool _ready = false;
};

} // namespace Platform::Storage
