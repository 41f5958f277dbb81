/*
 * Owns one SQLite handle and the statements prepared on it. query() prepares a text on first use
 * and lends the same statement again later, so two SqlStatement objects for the same SQL must not
 * be alive at once: they would share bindings and cursor.
 */
#include "titleserver/SqlConnection.h"

#include "titleserver/SqlError.h"

#include <sqlite3.h>

namespace titleserver
{

SqlConnection::SqlConnection(const std::string& path, WriteBatcher& batcher) : batcher_(&batcher)
{
    const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        // SQLite usually hands out a handle even when opening fails. The message is read before
        // closing, and the close must happen here because the destructor does not run after a
        // throwing constructor.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(rc, "cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
}

SqlConnection::~SqlConnection()
{
    // sqlite3_close() refuses to close a connection that still has unfinalized statements, so
    // these go first.
    for (auto& [sql, statement] : statements_)
    {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

SqlStatement SqlConnection::query(const std::string& sql)
{
    auto found = statements_.find(sql);
    if (found == statements_.end())
    {
        sqlite3_stmt* statement = nullptr;
        SqlError::check(db_, sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                                SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
        found = statements_.emplace(sql, statement).first;
    }
    return SqlStatement(found->second);
}

void SqlConnection::exec(const std::string& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
    {
        // The text is copied before SQLite's buffer is freed.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqlError(rc, "sqlite: " + message);
    }
}

int SqlConnection::changes() const
{
    return sqlite3_changes(db_);
}

void SqlConnection::rollback() noexcept
{
    // Autocommit is off only inside a transaction. SQLite ends some failed transactions by itself,
    // and a ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_))
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

} // namespace titleserver
