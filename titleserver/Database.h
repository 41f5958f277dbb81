#pragma once

#include "titleserver/SqlConnection.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace titleserver
{

// The title's SQLite file and a pool of connections to it, one per worker at a time. Opening checks the
// file first: a damaged file (or one that is not a database) is reported and left exactly as it was; a new
// or current file gets the schema. Every connection writes durably, and concurrent writes share commits
// (see WriteBatcher).
class Database
{
public:
    // A connection on loan from the pool; goes back when the lease ends.
    class Lease
    {
    public:
        Lease(Database& owner, std::unique_ptr<SqlConnection> connection);
        Lease(Lease&&) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        SqlConnection& operator*() { return *connection_; }
        SqlConnection* operator->() { return connection_.get(); }

    private:
        Database* owner_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Throws std::runtime_error when the file cannot be opened, is damaged, or comes from a newer schema.
    explicit Database(std::string path);

    Lease acquire();
    const std::string& path() const { return path_; }

private:
    std::unique_ptr<SqlConnection> openConnection();
    void release(std::unique_ptr<SqlConnection> connection);
    void checkIntegrity(SqlConnection& connection);
    void migrate(SqlConnection& connection);

    std::string path_;
    WriteBatcher batcher_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

} // namespace titleserver
