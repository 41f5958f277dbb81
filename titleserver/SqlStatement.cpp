/*
 * Wraps one use of a borrowed prepared statement: bind, step, read columns, and hand it back clean
 * of state on destruction. The statement itself is neither prepared nor finalized here. Column
 * readers are meant for the time after step() returned true and before the next step.
 */
#include "titleserver/SqlStatement.h"

#include "titleserver/SqlError.h"

#include <sqlite3.h>

namespace titleserver
{

SqlStatement::SqlStatement(sqlite3_stmt* statement) : statement_(statement) {}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : statement_(other.statement_)
{
    // The emptied source skips the reset in its destructor, which would otherwise disturb the
    // statement now in use elsewhere.
    other.statement_ = nullptr;
}

SqlStatement::~SqlStatement()
{
    if (statement_)
    {
        // Resetting ends a read left half way and releases its locks, but keeps the bindings, so
        // these are cleared separately; a parameter left unbound next time is then NULL, not an
        // old value.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

SqlStatement& SqlStatement::bind(int position, std::int64_t value)
{
    SqlError::check(sqlite3_db_handle(statement_), sqlite3_bind_int64(statement_, position, value));
    return *this;
}

SqlStatement& SqlStatement::bind(int position, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not live until step().
    SqlError::check(
        sqlite3_db_handle(statement_),
        sqlite3_bind_text64(statement_, position, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqlStatement& SqlStatement::bindNull(int position)
{
    SqlError::check(sqlite3_db_handle(statement_), sqlite3_bind_null(statement_, position));
    return *this;
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
    {
        return true;
    }
    if (rc == SQLITE_DONE)
    {
        return false;
    }
    SqlError::check(sqlite3_db_handle(statement_), rc);
    return false;
}

void SqlStatement::run()
{
    while (step())
    {
    }
}

std::int64_t SqlStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string SqlStatement::text(int column) const
{
    // The text is fetched before its size because fetching may convert the value, and the byte
    // count must match the converted form. NULL reads as an empty string; isNull() tells them
    // apart.
    const unsigned char* data = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace titleserver
