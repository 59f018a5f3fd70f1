/*
 * Keeps a table of named secrets in one sealed file, with the sealing key in a second file.
 * Nothing is cached: Set, Get and Remove each load the key, then open and parse the table, and the
 * two that change it seal and replace the whole file. A table that cannot be opened is logged and
 * treated as empty. All three give up at once unless the crypto library started in the
 * constructor.
 */
#include "platform/storage/FileCredentialStore.h"

#include "platform/common/Log.h"
#include "platform/storage/AtomicFile.h"

#include <array>
#include <cstdint>
#include <map>
#include <sodium.h>
#include <system_error>

namespace Platform::Storage {
namespace {

// "TVRCRED" and a format version; authenticated with the sealed table.
constexpr std::string_view Header{"TVRCRED\x01", 8};
constexpr std::size_t NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Unlike a plain memset ahead of a free, sodium_memzero is not dropped by the optimiser. The
// string keeps its length.
void Wipe(std::string& bytes) {
    if (!bytes.empty()) {
        sodium_memzero(bytes.data(), bytes.size());
    }
}

// A string that wipes its bytes when it goes away.
struct WipedString {
    std::string Bytes;
    WipedString() = default;
    explicit WipedString(std::string bytes) : Bytes(std::move(bytes)) {}
    // A copy would put the secret into a second buffer. Declaring these also leaves the type
    // without a move, so it stays in the scope that made it.
    WipedString(const WipedString&) = delete;
    WipedString& operator=(const WipedString&) = delete;
    ~WipedString() { Wipe(Bytes); }
};

// Writes the low 32 bits, lowest byte first: 300 becomes 2C 01 00 00. Names and secrets must
// therefore be shorter than 4 GiB.
void AppendLength(std::string& out, std::size_t length) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((length >> shift) & 0xFF);
    }
}

// Takes a four-byte length off `in` and checks that as many bytes remain, which keeps the substr
// and remove_prefix in Parse inside the view. A length of 5 followed by three bytes gives false.
bool ReadLength(std::string_view& in, std::size_t& length) {
    if (in.size() < 4) {
        return false;
    }
    length = 0;
    for (int index = 0; index < 4; ++index) {
        // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into
        // the higher bits.
        length |= static_cast<std::size_t>(static_cast<unsigned char>(in[index])) << (8 * index);
    }
    in.remove_prefix(4);
    return length <= in.size();
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

} // namespace

class FileCredentialStore::Key {
public:
    std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES> Bytes{};

    Key() = default;
    // With its own copy constructor the type has no implicit move, so returning a key copies the
    // array and the source is wiped by its own destructor.
    Key(const Key& other) : Bytes(other.Bytes) {}
    Key& operator=(const Key&) = delete;
    ~Key() { sodium_memzero(Bytes.data(), Bytes.size()); }
};

class FileCredentialStore::Entries {
public:
    // `std::less<>` lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> Values;

    Entries() = default;
    // Moving hands over the map's nodes without duplicating the secrets, and declaring it rules
    // out copying the table.
    Entries(Entries&&) = default;
    ~Entries() {
        for (auto& [name, secret] : Values) {
            Wipe(secret);
        }
    }

    // Each record is name length, name, secret length, secret, in the map's name order. "pin" with
    // "1234" takes 8 + 3 + 4 = 15 bytes.
    std::string Serialize() const {
        std::string out;
        std::size_t size = 0;
        for (const auto& [name, secret] : Values) {
            size += 8 + name.size() + secret.size();
        }
        out.reserve(size); // one allocation: no stray copies of secrets left behind by regrowth
        for (const auto& [name, secret] : Values) {
            AppendLength(out, name.size());
            out += name;
            AppendLength(out, secret.size());
            out += secret;
        }
        return out;
    }

    // Reads whole records until the input is used up. One cut or overlong length rejects the
    // entire table, empty input gives an empty table, and for a repeated name the last record
    // wins.
    static std::optional<Entries> Parse(std::string_view in) {
        Entries entries;
        while (!in.empty()) {
            std::size_t nameLength = 0;
            std::size_t secretLength = 0;
            if (!ReadLength(in, nameLength)) {
                return std::nullopt;
            }
            std::string name(in.substr(0, nameLength));
            in.remove_prefix(nameLength);
            if (!ReadLength(in, secretLength)) {
                return std::nullopt;
            }
            entries.Values.insert_or_assign(std::move(name), std::string(in.substr(0, secretLength)));
            in.remove_prefix(secretLength);
        }
        return entries;
    }
};

FileCredentialStore::FileCredentialStore(DataFolder folder) : _folder(std::move(folder)) {
    // sodium_init returns 0 on the first start, 1 when it was already started and -1 on failure.
    _ready = sodium_init() >= 0;
    if (!_ready) {
        Log::Error("credentials: the crypto library failed to start; nothing can be remembered");
    }
}

// Set passes true because it needs a key to seal with; Get and Remove pass false, so a lookup
// never creates a key file.
std::optional<FileCredentialStore::Key> FileCredentialStore::LoadKey(bool createWhenMissing) const {
    std::filesystem::path path = _folder.File(KeyFileName);
    std::error_code failure;
    // symlink_status does not follow links, so a dangling link counts as present and is reported
    // as unreadable instead of being taken for a missing key.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, failure))) {
        std::string error;
        std::optional<std::string> content = AtomicFile::Read(path, &error);
        bool readable = content.has_value();
        // Held in a WipedString so the raw key bytes are cleared on every way out of this block.
        WipedString stored(readable ? std::move(*content) : std::string());
        if (readable && stored.Bytes.size() == Key().Bytes.size()) {
            Key key;
            std::copy(stored.Bytes.begin(), stored.Bytes.end(), key.Bytes.begin());
            return key;
        }
        Log::Warning("credentials: the key file " + path.string() + " is " +
                     (readable ? std::string("damaged") : "unreadable: " + error));
        if (!createWhenMissing) {
            return std::nullopt;
        }
        Log::Warning("credentials: making a new key; secrets stored with the old one are lost");
    } else if (!createWhenMissing) {
        return std::nullopt;
    }

    Key key;
    crypto_aead_xchacha20poly1305_ietf_keygen(key.Bytes.data());
    std::string error;
    WipedString bytes(std::string(reinterpret_cast<const char*>(key.Bytes.data()), key.Bytes.size()));
    // The key must be on disk before it is handed out; otherwise a table could be sealed with a
    // key that is gone after this call.
    if (!AtomicFile::Write(path, bytes.Bytes, &error, AtomicFile::PrivateMode)) {
        Log::Warning("credentials: cannot store the key: " + error);
        return std::nullopt;
    }
    return key;
}

FileCredentialStore::Entries FileCredentialStore::LoadEntries(const Key& key) const {
    std::filesystem::path path = _folder.File(FileName);
    std::error_code failure;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, failure))) {
        return {};
    }
    std::string error;
    std::optional<std::string> sealed = AtomicFile::Read(path, &error);
    if (!sealed) {
        Log::Warning("credentials: ignoring the stored secrets: " + error);
        return {};
    }
    std::string_view in = *sealed;
    // The smallest valid file has 8 header bytes, a 24-byte nonce and a 16-byte tag, 48 in all,
    // and holds an empty table. The size test also keeps `cipher.size() - TagSize` below from
    // wrapping around.
    if (in.size() < Header.size() + NonceSize + TagSize || in.substr(0, Header.size()) != Header) {
        Log::Warning("credentials: ignoring " + path.string() + ": not a credentials file of this version");
        return {};
    }
    std::string_view nonce = in.substr(Header.size(), NonceSize);
    std::string_view cipher = in.substr(Header.size() + NonceSize);
    WipedString plain(std::string(cipher.size() - TagSize, '\0'));
    unsigned long long plainLength = 0;
    // The tag covers header, nonce and ciphertext, so a change to any of them fails here just as a
    // wrong key does.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Bytes(plain.Bytes), &plainLength, nullptr, Bytes(cipher),
                                                   cipher.size(), Bytes(Header), Header.size(), Bytes(nonce),
                                                   key.Bytes.data()) != 0) {
        Log::Warning("credentials: ignoring " + path.string() + ": it does not open with the stored key");
        return {};
    }
    std::optional<Entries> entries = Entries::Parse(std::string_view(plain.Bytes).substr(0, plainLength));
    if (!entries) {
        Log::Warning("credentials: ignoring " + path.string() + ": its entries are damaged");
        return {};
    }
    // `*entries` is not a plain local variable, so without std::move this would need the copy
    // constructor that Entries lacks.
    return std::move(*entries);
}

bool FileCredentialStore::SaveEntries(const Key& key, const Entries& entries) const {
    WipedString plain(entries.Serialize());
    // Sized for header, nonce, ciphertext and tag: a 15-byte table gives 8 + 24 + 15 + 16 = 63
    // bytes. LoadEntries cuts the file at the same offsets.
    std::string sealed(Header.size() + NonceSize + plain.Bytes.size() + TagSize, '\0');
    std::copy(Header.begin(), Header.end(), sealed.begin());
    unsigned char* nonce = Bytes(sealed) + Header.size();
    // The same key seals every save, and using a nonce twice with one key would break the
    // encryption.
    randombytes_buf(nonce, NonceSize);
    unsigned long long cipherLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + NonceSize, &cipherLength, Bytes(plain.Bytes),
                                               plain.Bytes.size(), Bytes(Header), Header.size(), nullptr,
                                               nonce, key.Bytes.data());
    std::string error;
    if (!AtomicFile::Write(_folder.File(FileName), sealed, &error, AtomicFile::PrivateMode)) {
        Log::Warning("credentials: not stored: " + error);
        return false;
    }
    return true;
}

bool FileCredentialStore::Set(std::string_view key, std::string_view secret) {
    if (!_ready) {
        return false;
    }
    std::string error;
    // The folder has to exist before LoadKey, which may write a new key file into it.
    if (!_folder.Ensure(&error)) {
        Log::Warning("credentials: not stored: " + error);
        return false;
    }
    std::optional<Key> sealingKey = LoadKey(true);
    if (!sealingKey) {
        return false;
    }
    Entries entries = LoadEntries(*sealingKey);
    auto found = entries.Values.find(key);
    if (found != entries.Values.end()) {
        // assign may move to a larger buffer and free the old one uncleared, so the old secret is
        // wiped first.
        Wipe(found->second);
        found->second.assign(secret);
    } else {
        entries.Values.emplace(std::string(key), std::string(secret));
    }
    return SaveEntries(*sealingKey, entries);
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) {
    if (!_ready) {
        return std::nullopt;
    }
    std::optional<Key> sealingKey = LoadKey(false);
    if (!sealingKey) {
        return std::nullopt;
    }
    Entries entries = LoadEntries(*sealingKey);
    auto found = entries.Values.find(key);
    if (found == entries.Values.end()) {
        return std::nullopt;
    }
    // The caller gets a copy of its own; the one in the table is wiped when `entries` goes away.
    return found->second;
}

bool FileCredentialStore::Remove(std::string_view key) {
    if (!_ready) {
        return false;
    }
    std::optional<Key> sealingKey = LoadKey(false);
    if (!sealingKey) {
        return true; // without a key nothing stored can be read back
    }
    Entries entries = LoadEntries(*sealingKey);
    auto found = entries.Values.find(key);
    if (found == entries.Values.end()) {
        return true;
    }
    // Once erased, the secret is out of reach of the wipe in the Entries destructor, so it is
    // cleared beforehand.
    Wipe(found->second);
    entries.Values.erase(found);
    return SaveEntries(*sealingKey, entries);
}

} // namespace Platform::Storage
