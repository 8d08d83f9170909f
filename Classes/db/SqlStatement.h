#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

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
    std::int64_t getColumnInt64(const char* name) const;
    std::string getColumnString(const char* name) const;
    /// The same by position, 0 for the first column.
    std::int64_t getColumnInt64(int index) const;
    std::string getColumnString(int index) const;
    /// Finishes the query in progress, if any; its compiled form is kept for the next time.
    void freeQuery() noexcept;

    /// Compiles, runs to its end and finishes one statement; text without a statement
    /// (only blanks or comments) does nothing.
    void sqlStatement(const std::string& sql);

    /// True when the file could be opened for reading only.
    bool isReadOnly() const;

    /// Statements run on any connection since the process started (queries, updates and
    /// transaction control), compiled anew or reused.
    static unsigned long long statementsRun() { return mStatementsRun; }

private:
    [[noreturn]] void fail() const;
    int columnIndex(const char* name) const;
    /// The compiled form of a text used again and again (queries, transaction control).
    sqlite3_stmt* compiled(const std::string& sql);
    void runToEnd(sqlite3_stmt* statement);

    sqlite3* m_db = nullptr;
    /// The query in progress: borrowed from m_compiled.
    sqlite3_stmt* m_query = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_compiled;
    static unsigned long long mStatementsRun;
};
