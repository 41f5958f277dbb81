#pragma once

#include "titleserver/SqlStatement.h"
#include "titleserver/WriteBatcher.h"

#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace titleserver
{

// One open SQLite connection with its cache of prepared statements. Used by one thread at a time (the
// database's pool hands connections out). Every connection runs with the durability settings of the store
// (WAL journal, synchronous FULL: a commit that returned is on disk) and waits for a lock held by another
// process instead of failing.
class SqlConnection
{
public:
    // Writes go through the batcher shared by every connection to the same file.
    SqlConnection(const std::string& path, WriteBatcher& batcher);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    // A cached prepared statement for this SQL text, ready to bind.
    SqlStatement query(const std::string& sql);
    // Runs SQL text with no parameters (schema, pragmas).
    void exec(const std::string& sql);
    // Rows changed by the last statement.
    int changes() const;

    // Runs fn(connection) inside a durable write transaction, shared with the writes of other threads
    // (see WriteBatcher); fn's changes are undone when it throws, and the exception comes back here.
    template <typename F> auto write(F&& fn)
    {
        using Result = decltype(fn(*this));
        if constexpr (std::is_void_v<Result>)
        {
            batcher_->run(*this, [&](SqlConnection& connection) { fn(connection); });
        }
        else
        {
            std::optional<Result> result;
            batcher_->run(*this, [&](SqlConnection& connection) { result.emplace(fn(connection)); });
            return std::move(*result);
        }
    }

    // Rolls back an open transaction, if any.
    void rollback() noexcept;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    WriteBatcher* batcher_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace titleserver
