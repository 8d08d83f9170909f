/*
 * Wraps one SQLite connection with a single current query. Callers go through `prepare`,
 * `fetchRow`, the column getters and `freeQuery`; preparing another query ends the current one.
 * Compiled queries are kept by their text in `m_compiled`, which owns them, while `m_query` merely
 * points at one. Failures surface as `SqlError`, except in the noexcept functions.
 */
#include "db/SqlStatement.h"

#include <cstring>
#include <memory>

#include <sqlite3.h>

#include "db/SqlError.h"

namespace {
// Another instance of the game holding the file waits this long before giving up.
constexpr int kBusyTimeoutMs = 2000;
// Queries differ by an id at most, so a few dozen texts cover the game; past this many the
// compilations are dropped and made again as needed.
constexpr std::size_t kMaxCompiled = 64;
}

unsigned long long SqlStatement::mStatementsRun = 0;

SqlStatement::SqlStatement(const std::string& path)
{
    // Without the create flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before closing. SQLite can hand back
        // a handle even when opening fails, and the destructor does not run after a throwing
        // constructor.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw SqlError(message);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

SqlStatement::~SqlStatement()
{
    freeQuery();
    // Statements go before the connection: `sqlite3_close` refuses while any is left. The current
    // query is among these, so it needs no finalizing of its own.
    for (const auto& entry : m_compiled) sqlite3_finalize(entry.second);
    sqlite3_close(m_db);
}

void SqlStatement::beginTransaction()
{
    runToEnd(compiled("BEGIN;"));
}

void SqlStatement::commitTransaction()
{
    runToEnd(compiled("COMMIT;"));
}

void SqlStatement::rollbackTransaction() noexcept
{
    // Does nothing outside a transaction, for example when SQLite has already rolled back by
    // itself after an error. It avoids `compiled`, which can throw.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

void SqlStatement::prepare(const std::string& sql)
{
    // Reset first: the same text returns the same statement, which must start again at its first
    // row. If compiling throws, no stale query is left current.
    freeQuery();
    m_query = compiled(sql);
}

bool SqlStatement::fetchRow()
{
    // Without a query this reads as "no more rows". Stop at the first false, as another step would
    // make SQLite run a finished query again.
    if (!m_query) return false;
    const int result = sqlite3_step(m_query);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    fail();
}

int SqlStatement::getColumnInt(const char* name) const
{
    return sqlite3_column_int(m_query, columnIndex(name));
}

std::int64_t SqlStatement::getColumnInt64(const char* name) const
{
    return getColumnInt64(columnIndex(name));
}

std::int64_t SqlStatement::getColumnInt64(int index) const
{
    if (!m_query) throw SqlError("no row to read from");
    return sqlite3_column_int64(m_query, index);
}

std::string SqlStatement::getColumnString(const char* name) const
{
    return getColumnString(columnIndex(name));
}

std::string SqlStatement::getColumnString(int index) const
{
    if (!m_query) throw SqlError("no row to read from");
    // The text is fetched before its byte count, since the conversion can change the size. Using
    // that count keeps embedded zero bytes; NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_query, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_query, index)))
                : std::string();
}

void SqlStatement::freeQuery() noexcept
{
    // Resetting ends the statement's hold on the file, as finishing it would.
    if (m_query) sqlite3_reset(m_query);
    m_query = nullptr;
}

void SqlStatement::sqlStatement(const std::string& sql)
{
    ++mStatementsRun;
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled and run.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr)
        != SQLITE_OK) {
        fail();
    }
    // Empty or comment-only text compiles to nothing and is accepted here, unlike in `compiled`.
    if (!statement) return;
    // Updates carry their values in the text, so their compilation is not kept.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    runToEnd(statement);
}

void SqlStatement::runToEnd(sqlite3_stmt* statement)
{
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) result = sqlite3_step(statement);
    // The message belongs to the step; take it before resetting the statement.
    const std::string message = result == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_db);
    // Reset on failure too, since BEGIN and COMMIT are reused from the cache.
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) throw SqlError(message);
}

sqlite3_stmt* SqlStatement::compiled(const std::string& sql)
{
    // Counts requests, including those answered from the cache.
    ++mStatementsRun;
    if (const auto found = m_compiled.find(sql); found != m_compiled.end()) return found->second;
    if (m_compiled.size() >= kMaxCompiled) {
        for (auto entry = m_compiled.begin(); entry != m_compiled.end();) {
            // A transaction call can get here while a query is still being read; finalizing that
            // one would leave `m_query` dangling.
            if (entry->second == m_query) {
                ++entry;
                continue;
            }
            sqlite3_finalize(entry->second);
            entry = m_compiled.erase(entry);
        }
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK) {
        fail();
    }
    if (!statement) throw SqlError("no statement in: " + sql);
    m_compiled.emplace(sql, statement);
    return statement;
}

bool SqlStatement::isReadOnly() const
{
    // SQLite may open a write-protected file read-only despite the read-write flag, so a
    // successful open does not prove that it can be written.
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void SqlStatement::fail() const
{
    throw SqlError(sqlite3_errmsg(m_db));
}

int SqlStatement::columnIndex(const char* name) const
{
    if (!m_query) throw SqlError(std::string("no row to read column ") + name + " from");
    const int count = sqlite3_column_count(m_query);
    for (int index = 0; index < count; ++index) {
        // Names must match exactly, including case; the first match wins.
        if (std::strcmp(sqlite3_column_name(m_query, index), name) == 0) return index;
    }
    throw SqlError(std::string("no such column: ") + name);
}
