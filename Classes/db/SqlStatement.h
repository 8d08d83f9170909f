#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

/// One open database file and the one query in progress on it. Every operation except
/// `rollbackTransaction` and `freeQuery` throws `SqlError` when SQLite reports an error.
class SqlStatement {
public:
    /// Opens an existing file for reading and writing; never creates one.
    explicit SqlStatement(const std::string& path);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void beginTransaction();
    void commitTransaction();
    /// Ends the open transaction, if any, without its changes.
    void rollbackTransaction() noexcept;

    /// Compiles a query for `fetchRow`; replaces the query in progress.
    void prepare(const std::string& sql);
    /// Steps the query; true while a row is available.
    bool fetchRow();
    /// A column of the current row, looked up by name.
    int getColumnInt(const char* name) const;
    std::string getColumnString(const char* name) const;
    /// Finishes the query in progress, if any.
    void freeQuery() noexcept;

    /// Compiles, runs to its end and finishes one statement; text without a statement
    /// (only blanks or comments) does nothing.
    void sqlStatement(const std::string& sql);

    /// True when the file could be opened for reading only.
    bool isReadOnly() const;

private:
    [[noreturn]] void fail() const;
    int columnIndex(const char* name) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_query = nullptr;
};
