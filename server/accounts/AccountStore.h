#pragma once

#include "server/accounts/Account.h"
#include "server/storage/StoreSchema.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

class SqliteDatabase;

// The accounts of one server, held in memory and kept in the data folder's database (one row each).
// Several connections share the file: `tuvra-server add-account` writes accounts while the server runs,
// and the server reads them again when it notices another connection's commit. Logins are matched
// exactly.
class AccountStore {
public:
    static constexpr std::string_view FileName = StoreSchema::FileName;
    // Uids are handed out from here up; low numbers are left alone because the client treats some of
    // them (uid 19) specially.
    static constexpr std::int64_t FirstUid = 100;

    enum class PutResult { Added, Replaced };

    // `file` is the database; it is opened on the first Load or Save.
    explicit AccountStore(std::filesystem::path file);
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;
    ~AccountStore();

    // Opens the database (creating it, or bringing an older one up to date and taking over the accounts
    // file next to it) and reads every account. Fails with a one-line reason; single rows that are
    // unusable are skipped with a warning.
    bool Load(std::string* error = nullptr);
    // Writes the accounts Put since the last save, in one transaction.
    bool Save(std::string* error = nullptr);

    // Reads the accounts again when another connection has committed since the last read, so accounts
    // added with `tuvra-server add-account` while the server runs can log in. A failed reload keeps what
    // is held; so does an unsaved Put.
    void ReloadIfChanged();

    // Adds the account, or replaces the one with the same login while keeping its uid. An account
    // without a uid gets the next free one. The store is not saved.
    PutResult Put(Account account);

    const Account* FindByLogin(std::string_view login) const;
    const Account* FindByUid(std::string_view uid) const;
    const std::vector<Account>& Accounts() const { return _accounts; }
    const std::filesystem::path& File() const { return _file; }

private:
    SqliteDatabase& Database();
    std::int64_t DataVersion();
    void ReadAccounts();
    std::int64_t StoredNextUid();
    void WriteUnsaved();
    std::string NewUid();

    std::filesystem::path _file;
    std::unique_ptr<SqliteDatabase> _database;
    std::vector<Account> _accounts;
    std::vector<std::string> _unsaved; // logins Put since the last save
    std::int64_t _nextUid = FirstUid;
    std::optional<std::int64_t> _dataVersion;
};

} // namespace TuvraServer
