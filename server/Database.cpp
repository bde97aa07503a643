/*
 * Wraps one SQLite connection behind a mutex. open creates an owner-only file, opens it with full
 * mutex, sets a busy timeout, turns on foreign keys and WAL, and upgrades the schema. query,
 * queryOne, execute, insert and modify all go through run, which keeps prepared statements keyed
 * by their SQL text and reports failures on stderr. transaction wraps work in BEGIN IMMEDIATE and
 * then COMMIT or ROLLBACK, and nested calls join the outer transaction. The settings and
 * user_version helpers are built on these calls.
 */
#include "Database.h"

#include "OwnerOnlyFile.h"
#include "Schema.h"
#include "Statement.h"

#include <cstdio>
#include <sqlite3.h>

namespace refservice {

Database::Database(sqlite3 *db) : m_db(db)
{}

Database::~Database()
{
    m_statements.clear(); // statements must be finalised before the connection closes
    sqlite3_close(m_db);
}

std::unique_ptr<Database> Database::open(const std::string &path, std::string &error)
{
    if (!OwnerOnlyFile::make(path, error))
        return nullptr;
    sqlite3 *handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle that holds the error message even when it fails, so
        // that handle is closed. A null handle means allocation failed.
        error = "cannot open " + path + ": " + (handle ? sqlite3_errmsg(handle) : "out of memory");
        sqlite3_close(handle);
        return nullptr;
    }
    // Waits up to 5000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(handle, 5000);
    std::unique_ptr<Database> db(new Database(handle));
    // SQLite turns foreign keys off on each new connection, so they are enabled after every open.
    // If this step fails, the Database destructor closes the handle.
    if (!db->executeScript("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;")) {
        error = "cannot configure " + path;
        return nullptr;
    }
    if (!Schema::upgrade(*db, error))
        return nullptr;
    return db;
}

void Database::report(std::string_view what, std::string_view sql) const
{
    std::fprintf(stderr, "refservice: %.*s failed (%s): %.*s\n", static_cast<int>(what.size()),
                 what.data(), sqlite3_errmsg(m_db), static_cast<int>(sql.size()), sql.data());
}

// Callers hold m_mutex. A statement that fails to prepare is not cached, so the next call with the
// same text prepares it again.
bool Database::run(std::string_view sql, const std::vector<DbValue> &params,
                   std::vector<DbRow> &rows)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        // Callers bind values instead of splicing them into the SQL, so the set of texts is
        // small; the bound only guards against a caller that does not.
        if (m_statements.size() >= 512)
            m_statements.clear();
        auto statement = std::make_unique<Statement>(m_db, sql);
        if (!statement->isValid()) {
            report("prepare", sql);
            return false;
        }
        it = m_statements.emplace(std::string(sql), std::move(statement)).first;
    }
    if (!it->second->run(params, rows)) {
        report("statement", sql);
        return false;
    }
    return true;
}

std::vector<DbRow> Database::query(std::string_view sql, const std::vector<DbValue> &params)
{
    std::lock_guard lock(m_mutex);
    std::vector<DbRow> rows;
    // Failure returns no rows, so callers cannot tell a failed query from an empty result.
    if (!run(sql, params, rows))
        rows.clear();
    return rows;
}

std::optional<DbRow> Database::queryOne(std::string_view sql, const std::vector<DbValue> &params)
{
    std::vector<DbRow> rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    // Only the first row is returned; any further rows are discarded.
    return std::move(rows.front());
}

bool Database::execute(std::string_view sql, const std::vector<DbValue> &params)
{
    std::lock_guard lock(m_mutex);
    std::vector<DbRow> rows;
    return run(sql, params, rows);
}

std::int64_t Database::insert(std::string_view sql, const std::vector<DbValue> &params)
{
    std::lock_guard lock(m_mutex);
    std::vector<DbRow> rows;
    return run(sql, params, rows) ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::modify(std::string_view sql, const std::vector<DbValue> &params)
{
    std::lock_guard lock(m_mutex);
    std::vector<DbRow> rows;
    // Returns the number of rows changed, or -1 on failure. HostRefund relies on this being
    // exactly 1.
    return run(sql, params, rows) ? sqlite3_changes(m_db) : -1;
}

bool Database::executeScript(std::string_view sql)
{
    std::lock_guard lock(m_mutex);
    // sqlite3_exec needs NUL-terminated text, which a string_view does not guarantee.
    const std::string script(sql);
    char *message = nullptr;
    if (sqlite3_exec(m_db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "refservice: script failed: %s\n", message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Database::transaction(const std::function<bool()> &work)
{
    // executeScript and the queries inside work lock m_mutex again on the same thread, so this
    // mutex must allow the same thread to re-lock it.
    std::lock_guard lock(m_mutex);
    // A nested call does not roll back on its own when it fails; it only returns false, and the
    // outer work must pass that on.
    if (m_transactionDepth > 0) // joins the outer transaction, which decides
        return work();
    // IMMEDIATE takes the write lock at the start, so a lock conflict shows up here, after the
    // busy timeout, and not partway through the work.
    if (!executeScript("BEGIN IMMEDIATE"))
        return false;
    ++m_transactionDepth;
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        ok = false;
    }
    --m_transactionDepth;
    // If COMMIT fails, a ROLLBACK is attempted and the call returns false.
    if (ok && executeScript("COMMIT"))
        return true;
    executeScript("ROLLBACK");
    return false;
}

std::string Database::setting(std::string_view key)
{
    const auto row = queryOne("SELECT value FROM settings WHERE key = ?1", {std::string(key)});
    return row ? row->text("value") : std::string();
}

bool Database::setSetting(std::string_view key, std::string_view value)
{
    return execute("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   {std::string(key), std::string(value)});
}

std::int64_t Database::userVersion()
{
    const auto row = queryOne("PRAGMA user_version");
    return row ? row->integer("user_version") : 0;
}

bool Database::setUserVersion(std::int64_t version)
{
    return executeScript("PRAGMA user_version = " + std::to_string(version));
}

} // namespace refservice
