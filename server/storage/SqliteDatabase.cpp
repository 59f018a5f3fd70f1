/*
 * Wraps SQLite's C interface in objects that own its handles and report failed statements as
 * StoreError. Statements and transactions point back to the SqliteDatabase they came from, so it
 * must outlive them. A statement is prepared, bound, stepped and reset before it is bound again; a
 * transaction sends its BEGIN, COMMIT and ROLLBACK through Execute on the same connection. The
 * connection is opened without SQLite's own mutex, so two threads must not use it at the same
 * time.
 */
#include "server/storage/SqliteDatabase.h"

#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace TuvraServer {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    const int opened = sqlite3_open_v2(
        file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it carries the fuller message and
        // must still be closed. The message is copied first because closing frees it.
        const std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
        sqlite3_close(_db);
        _db = nullptr;
        throw StoreError("cannot open " + file.string() + ": " + reason);
    }
    // Lets a statement wait up to 2000 ms for another connection's lock before it fails as busy.
    sqlite3_busy_timeout(_db, 2000);
    // The file holds password hashes: not secrets in the clear, but nobody else needs to read them. SQLite
    // gives its log and index files the same permissions.
    std::error_code code;
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, code);
    try {
        Execute("PRAGMA journal_mode=WAL");
        // In WAL mode NORMAL syncs at checkpoints only: a committed change survives the process being
        // killed at any moment (the log is written before Commit returns); only an operating system
        // crash can take the last commits with it.
        Execute("PRAGMA synchronous=NORMAL");
    } catch (const StoreError&) {
        // The destructor does not run for a constructor that throws.
        sqlite3_close(_db);
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    // SQLite refuses to close a connection that still has unfinalized statements, so they must be
    // destroyed first.
    sqlite3_close(_db);
}

void SqliteDatabase::Fail(std::string_view what) const {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(_db));
}

void SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminated string, which a string_view does not promise. Rows the SQL
    // gives are dropped; use Prepare to read them.
    const std::string text(sql);
    if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(text);
    }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
    // The statement takes over the handle and keeps the SQL text for its error messages.
    return SqliteStatement(*this, statement, std::string(sql));
}

int SqliteDatabase::UserVersion() {
    SqliteStatement statement = Prepare("PRAGMA user_version");
    statement.Step();
    return static_cast<int>(statement.Integer(0));
}

void SqliteDatabase::SetUserVersion(int version) {
    Execute("PRAGMA user_version=" + std::to_string(version));
}

std::int64_t SqliteDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(_db);
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(_db);
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement, std::string sql)
    : _database(&database), _statement(statement), _sql(std::move(sql)) {}

// The source is left with a null handle, which sqlite3_finalize ignores, so the handle is
// finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(other._database), _statement(std::exchange(other._statement, nullptr)),
      _sql(std::move(other._sql)) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

// Returns the statement so that calls can be chained. SQLite refuses to bind a statement that has
// been stepped and not reset, which ends in Fail.
SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) {
        _database->Fail(_sql);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (sqlite3_bind_double(_statement, index, value) != SQLITE_OK) {
        _database->Fail(_sql);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
    // before Step.
    if (sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        _database->Fail(_sql);
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        _database->Fail(_sql);
    }
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    // The result is ignored because sqlite3_reset only repeats the error of the last step, which
    // Step has already thrown. Resetting keeps the bindings, so they are cleared separately; a
    // parameter not bound again is then NULL, not the last run's value.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(_statement, column);
    // SQLite gives a null pointer for a NULL column, so NULL and an empty text read the same.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : _database(database) {
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
    // midway through the changes. SQLite does not nest BEGIN, so a second transaction on the
    // connection throws; its destructor then does not run and the outer one is not rolled back.
    _database.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (!_done) {
        try {
            _database.Execute("ROLLBACK");
        } catch (const StoreError&) {
            // Nothing was committed; the rollback failing changes nothing the caller can act on.
        }
    }
}

void SqliteTransaction::Commit() {
    _database.Execute("COMMIT");
    // Set only once COMMIT has succeeded: if it throws, the destructor still rolls back.
    _done = true;
}

} // namespace TuvraServer
