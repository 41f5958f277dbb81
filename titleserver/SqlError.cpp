/*
 * Turns SQLite result codes into exceptions.
 */
#include "titleserver/SqlError.h"

#include <sqlite3.h>

namespace titleserver
{

SqlError::SqlError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

bool SqlError::busy() const
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // which is SQLITE_BUSY.
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void SqlError::check(sqlite3* db, int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
    {
        return;
    }
    throw SqlError(rc, std::string("sqlite: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

} // namespace titleserver
