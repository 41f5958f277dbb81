#pragma once

#include "titleserver/SqlStatement.h"

#include <string>
#include <type_traits>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace titleserver
{

// One open SQLite connection with its cache of prepared statements. Used by one thread at a time (the
// database's pool hands connections out). Every connection runs with the durability settings of the store:
// WAL journal, synchronous FULL (an acknowledged commit is on disk), and a lock wait instead of failing.
class SqlConnection
{
public:
    explicit SqlConnection(const std::string& path);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    // A cached prepared statement for this SQL text, ready to bind.
    SqlStatement query(const std::string& sql);
    // Runs SQL text with no parameters (schema, pragmas).
    void exec(const std::string& sql);
    // Rows changed by the last statement.
    int changes() const;

    // Runs fn inside one write transaction (taken at once, so concurrent writers queue instead of failing
    // half-way); commits when fn returns, rolls back when it throws.
    template <typename F> auto write(F&& fn)
    {
        begin();
        try
        {
            if constexpr (std::is_void_v<decltype(fn())>)
            {
                fn();
                commit();
            }
            else
            {
                auto result = fn();
                commit();
                return result;
            }
        }
        catch (...)
        {
            rollback();
            throw;
        }
    }

    sqlite3* handle() const { return db_; }

private:
    void begin();
    void commit();
    void rollback() noexcept;

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace titleserver
