#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace titleserver
{

// A failure reported by SQLite, with its result code; `busy()` marks the transient lock time-outs.
class SqlError : public std::runtime_error
{
public:
    SqlError(int code, const std::string& message);

    int code() const { return code_; }
    bool busy() const;

    // Throws for any result code other than OK, ROW and DONE.
    static void check(sqlite3* db, int rc);

private:
    int code_;
};

} // namespace titleserver
