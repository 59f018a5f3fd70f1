#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace TuvraServer {

// Passwords and digit codes as libsodium password-hash strings (Argon2id, salt and limits inside the
// string), so accounts.json never holds a secret that could be read back.
class PasswordHasher {
public:
    struct Limits {
        unsigned long long Operations = 0;
        std::size_t Memory = 0;

        // libsodium's interactive limits: the ones a login server is meant to use.
        static Limits Interactive();
        // The cheapest libsodium accepts: for tests that only need valid hashes, never for real accounts.
        static Limits Minimum();
    };

    explicit PasswordHasher(Limits limits = Limits::Interactive());

    // Nothing when libsodium cannot hash (it could not get the memory).
    std::optional<std::string> Hash(std::string_view secret) const;

    // False for a wrong secret and for a string that is not a password hash at all.
    static bool Verify(const std::string& hash, std::string_view secret);

private:
    Limits _limits;
};

} // namespace TuvraServer
