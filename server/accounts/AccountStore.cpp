/*
 * Keeps the accounts in a vector that answers lookups by linear scan, with an SQLite file as the
 * lasting copy. Put changes only memory and notes the login in `_unsaved`; Save writes the noted
 * accounts in one transaction. Load replaces memory with the stored rows, and ReloadIfChanged does
 * the same when another connection has committed, but only while nothing is unsaved. Uids are
 * handed out from `_nextUid`, which is kept above the numeric uids seen on loading and adding.
 */
#include "server/accounts/AccountStore.h"

#include "platform/common/Log.h"
#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"
#include "platform/json/Writer.h"
#include "server/storage/SqliteDatabase.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace TuvraServer {

namespace {

// The whole text must be a number that fits: "1000" gives 1000, while "12a", an empty text or an
// overflowing one gives nullopt. Such uids are still valid, they just don't move the counter.
std::optional<std::int64_t> UidNumber(std::string_view uid) {
    std::int64_t value = 0;
    const auto [end, code] = std::from_chars(uid.data(), uid.data() + uid.size(), value);
    if (code != std::errc() || end != uid.data() + uid.size()) {
        return std::nullopt;
    }
    return value;
}

// The record repeats the login and uid that also have columns of their own; on reading, the
// columns win.
std::string ToRecordText(const Account& account) {
    Platform::Json::Writer writer;
    Platform::Json::WriteValue(writer, account);
    return writer.Take();
}

// A null `error` means the caller wants only the true or false result.
void Report(std::string* error, const StoreError& failure) {
    if (error != nullptr) {
        *error = failure.what();
    }
}

} // namespace

AccountStore::AccountStore(std::filesystem::path file) : _file(std::move(file)) {}

AccountStore::~AccountStore() = default;

// Opens the file on first use. The connection is stored only after the upgrade succeeds, so a
// throw leaves `_database` null and the next call tries again.
SqliteDatabase& AccountStore::Database() {
    if (_database == nullptr) {
        auto database = std::make_unique<SqliteDatabase>(_file);
        StoreSchema::Upgrade(*database, _file);
        _database = std::move(database);
    }
    return *_database;
}

// SQLite changes this number when another connection commits, not for commits made on this one, so
// the store's own Save does not trigger a reload.
std::int64_t AccountStore::DataVersion() {
    SqliteStatement statement = Database().Prepare("PRAGMA data_version");
    statement.Step();
    return statement.Integer(0);
}

bool AccountStore::Load(std::string* error) {
    try {
        ReadAccounts();
        return true;
    } catch (const StoreError& failure) {
        Report(error, failure);
        return false;
    }
}

// Collects everything in locals and assigns the members at the end, so a StoreError midway leaves
// the previous accounts in place.
void AccountStore::ReadAccounts() {
    // Taken before the rows: a commit landing in between only causes one more reload later.
    const std::int64_t dataVersion = DataVersion();
    SqliteStatement statement = Database().Prepare("SELECT login, uid, record FROM accounts ORDER BY rowid");
    std::vector<Account> accounts;
    // Starts from the higher of FirstUid and the stored counter, then rises past each numeric uid
    // read: a counter of 1005 and a row with uid 1010 end at 1011, if FirstUid is no higher.
    std::int64_t nextUid = std::max(FirstUid, StoredNextUid());
    while (statement.Step()) {
        const std::string login = statement.Text(0);
        try {
            const auto document = Platform::Json::Document::Parse(statement.Text(2));
            Account account = Platform::Json::ReadRecord<Account>(document.Root());
            account.Login = login;
            account.Uid = statement.Text(1);
            if (const auto number = UidNumber(account.Uid)) {
                nextUid = std::max(nextUid, *number + 1);
            }
            accounts.push_back(std::move(account));
        } catch (const Platform::Json::JsonError& rowError) {
            // One unreadable record costs only that account; the other rows still load.
            Platform::Log::Warning("accounts: the stored account " + login + " skipped: " + rowError.what());
        }
    }
    _accounts = std::move(accounts);
    _nextUid = nextUid;
    // Changes not yet saved are discarded here, which is why ReloadIfChanged checks for them
    // first.
    _unsaved.clear();
    _dataVersion = dataVersion;
}

std::int64_t AccountStore::StoredNextUid() {
    SqliteStatement statement = Database().Prepare("SELECT value FROM counters WHERE name = ?");
    statement.Bind(1, StoreSchema::NextUidCounter);
    return statement.Step() ? statement.Integer(0) : FirstUid;
}

bool AccountStore::Save(std::string* error) {
    try {
        WriteUnsaved();
        return true;
    } catch (const StoreError& failure) {
        Report(error, failure);
        return false;
    }
}

void AccountStore::WriteUnsaved() {
    SqliteDatabase& database = Database();
    SqliteTransaction transaction(database);
    // For a login already stored, only the record changes and the uid column stays, matching Put,
    // which keeps the uid of an existing account.
    SqliteStatement upsert = database.Prepare("INSERT INTO accounts (login, uid, record) VALUES (?, ?, ?) "
                                              "ON CONFLICT (login) DO UPDATE SET record = excluded.record");
    for (const std::string& login : _unsaved) {
        // Not null: Put lists a login and holds its account together, and ReadAccounts clears the
        // list when it replaces the accounts.
        const Account* account = FindByLogin(login);
        upsert.Bind(1, account->Login).Bind(2, account->Uid).Bind(3, ToRecordText(*account));
        upsert.Run();
    }
    transaction.Commit();
    // Cleared only after the commit, so a failed Save keeps the list for the next attempt.
    _unsaved.clear();
}

void AccountStore::ReloadIfChanged() {
    if (!_unsaved.empty()) {
        return;
    }
    try {
        if (_dataVersion == DataVersion()) {
            return;
        }
        ReadAccounts();
        Platform::Log::Info("accounts reloaded from " + _file.string() + ": " +
                            std::to_string(_accounts.size()) + " account(s)");
    } catch (const StoreError& failure) {
        // `_dataVersion` is still the old one after a failure, so the next call tries the reload
        // again.
        Platform::Log::Warning(std::string("accounts not reloaded, keeping the previous ones: ") +
                               failure.what());
    }
}

AccountStore::PutResult AccountStore::Put(Account account) {
    // Each login is listed once, so several Puts before a Save write one row with the latest
    // state.
    if (std::find(_unsaved.begin(), _unsaved.end(), account.Login) == _unsaved.end()) {
        _unsaved.push_back(account.Login);
    }
    const auto existing = std::find_if(_accounts.begin(), _accounts.end(),
                                       [&](const Account& held) { return held.Login == account.Login; });
    if (existing != _accounts.end()) {
        // The held uid replaces whatever the caller passed; all other fields come from the new
        // account.
        account.Uid = existing->Uid;
        *existing = std::move(account);
        return PutResult::Replaced;
    }
    // A missing or already used uid is replaced by a new one. A free numeric one is kept and
    // pushes the counter on: "1050" with `_nextUid` at 1001 makes it 1051.
    if (account.Uid.empty() || FindByUid(account.Uid) != nullptr) {
        account.Uid = NewUid();
    } else if (const auto number = UidNumber(account.Uid)) {
        _nextUid = std::max(_nextUid, *number + 1);
    }
    _accounts.push_back(std::move(account));
    return PutResult::Added;
}

// The pointer goes into the vector, so don't keep it across a Put or a reload, which may move or
// replace the elements.
const Account* AccountStore::FindByLogin(std::string_view login) const {
    const auto found = std::find_if(_accounts.begin(), _accounts.end(),
                                    [&](const Account& account) { return account.Login == login; });
    return found == _accounts.end() ? nullptr : &*found;
}

const Account* AccountStore::FindByUid(std::string_view uid) const {
    const auto found = std::find_if(_accounts.begin(), _accounts.end(),
                                    [&](const Account& account) { return account.Uid == uid; });
    return found == _accounts.end() ? nullptr : &*found;
}

// Skips numbers in use and leaves the counter one past the result: with 1003 taken and 1004 free,
// it returns "1004" and leaves 1005.
std::string AccountStore::NewUid() {
    while (FindByUid(std::to_string(_nextUid)) != nullptr) {
        ++_nextUid;
    }
    return std::to_string(_nextUid++);
}

} // namespace TuvraServer
