#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace TuvraServer {

// A database that cannot be opened, read or written; the text names the statement and SQLite's reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement;

// One SQLite database file, opened in write-ahead-log mode: a transaction that has committed is in the
// log before Commit returns, so killing the process afterwards cannot lose it.
class SqliteDatabase {
public:
    // Creates the file when it does not exist. Throws StoreError.
    explicit SqliteDatabase(const std::filesystem::path& file);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);

    // The schema version the file records (PRAGMA user_version; 0 for a new file).
    int UserVersion();
    void SetUserVersion(int version);
    // The rowid of the last row inserted on this connection, and the rows the last statement changed.
    std::int64_t LastInsertId() const;
    int Changes() const;

    [[noreturn]] void Fail(std::string_view what) const;

private:
    sqlite3* _db = nullptr;
};

// A prepared statement: bind the parameters (numbered from 1), then Step through the rows.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement, std::string sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view value);
    // True while there is a row to read; false once the statement is done.
    bool Step();
    // Runs the statement to its end and resets it for the next use.
    void Run();
    void Reset();

    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

private:
    SqliteDatabase* _database;
    sqlite3_stmt* _statement;
    std::string _sql;
};

// Commits on Commit; rolls back when it goes out of scope before that (a failed change leaves nothing).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();
    void Commit();

private:
    SqliteDatabase& _database;
    bool _done = false;
};

} // namespace TuvraServer
