#include "server/accounts/PasswordHasher.h"

#include <array>
#include <sodium.h>
#include <stdexcept>

namespace TuvraServer {

namespace {

void EnsureSodium() {
    // sodium_init is safe to call more than once and from several threads; it fails only when the
    // system has no usable random source, and nothing here can work without one.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

} // namespace

PasswordHasher::Limits PasswordHasher::Limits::Interactive() {
    return Limits{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHasher::Limits PasswordHasher::Limits::Minimum() {
    return Limits{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(Limits limits) : _limits(limits) {
    EnsureSodium();
}

std::optional<std::string> PasswordHasher::Hash(std::string_view secret) const {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), secret.data(), secret.size(), _limits.Operations, _limits.Memory) !=
        0) {
        return std::nullopt;
    }
    return std::string(out.data());
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view secret) {
    EnsureSodium();
    // crypto_pwhash_str_verify reads up to crypto_pwhash_STRBYTES bytes: hand it a padded copy so a
    // short or damaged entry in the file can never make it read past the end.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    std::array<char, crypto_pwhash_STRBYTES> padded{};
    hash.copy(padded.data(), hash.size());
    return crypto_pwhash_str_verify(padded.data(), secret.data(), secret.size()) == 0;
}

} // namespace TuvraServer
