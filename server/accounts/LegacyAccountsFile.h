#pragma once

#include "server/accounts/Account.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// The JSON accounts file older servers kept in the data folder. It is only read, once, when the store
// takes the accounts over.
class LegacyAccountsFile {
public:
    static constexpr std::string_view FileName = "accounts.json";

    // A missing file reads as no accounts. A file that is not an accounts file fails with a one-line
    // reason naming it; single unusable entries (no login, uid or password hash, or a repeated one) are
    // skipped with a warning.
    // `nextUid`, when given, gets the file's "nextuid", the uid the old server would have handed out next
    // (unset when the file has none).
    static bool Read(const std::filesystem::path& file, std::vector<Account>& accounts, std::string* error,
                     std::optional<std::int64_t>* nextUid = nullptr);
};

} // namespace TuvraServer
