#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/accounts/Account.h"

namespace TuvraServer {

// The accounts of one server, kept in one JSON file (DIR/accounts.json) that is rewritten whole and
// atomically on every change. Logins are matched exactly.
class AccountStore {
public:
    static constexpr std::string_view FileName = "accounts.json";
    // Uids are handed out from here up; low numbers are left alone because the client treats some of
    // them (uid 19) specially.
    static constexpr std::int64_t FirstUid = 100;

    enum class PutResult { Added, Replaced };

    explicit AccountStore(std::filesystem::path file);

    // A missing file is an empty store. A file that is not an accounts file fails with a one-line reason;
    // single entries that are unusable (no login, uid or password hash) are skipped with a warning.
    bool Load(std::string* error = nullptr);
    bool Save(std::string* error = nullptr);

    // Loads again when the file has changed on disk since the last load or save, so accounts added with
    // `tuvra-server add-account` while the server runs can log in. A failed reload keeps what is held.
    void ReloadIfChanged();

    // Adds the account, or replaces the one with the same login while keeping its uid. An account
    // without a uid gets the next free one. The store is not saved.
    PutResult Put(Account account);

    const Account* FindByLogin(std::string_view login) const;
    const Account* FindByUid(std::string_view uid) const;
    const std::vector<Account>& Accounts() const { return _accounts; }
    const std::filesystem::path& File() const { return _file; }

private:
    struct FileStamp {
        std::filesystem::file_time_type Time;
        std::uintmax_t Size = 0;
        bool operator==(const FileStamp&) const = default;
    };

    std::optional<FileStamp> CurrentStamp() const;
    std::string NewUid();

    std::filesystem::path _file;
    std::vector<Account> _accounts;
    std::int64_t _nextUid = FirstUid;
    std::optional<FileStamp> _stamp;
};

} // namespace TuvraServer
