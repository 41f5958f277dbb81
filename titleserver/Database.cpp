/*
 * Opens the title's SQLite file, makes sure it is sound and has the schema, and then lends
 * connections to it. The constructor does the one-time work on a first connection and puts that
 * into idle_. From then on acquire() takes an idle connection or opens another, and the Lease
 * hands it back through release() when it is destroyed. The mutex guards only idle_; a leased
 * connection belongs to its holder alone.
 */
#include "titleserver/Database.h"

#include "titleserver/SqlError.h"

#include <fmt/format.h>
#include <stdexcept>

namespace titleserver
{

namespace
{

// Stored in the file's user_version, which SQLite leaves at 0 in a new file. Real schema versions
// must therefore start at 1.
constexpr int kSchemaVersion = 1;

// display_name may be NULL for many players, since UNIQUE does not compare NULLs, while NOCASE
// makes "Ann" and "ann" collide. AUTOINCREMENT keeps push message ids from being reused, so id
// order stays the order of queuing.
const char* const kSchema = R"sql(
CREATE TABLE players(
    id TEXT PRIMARY KEY,
    entity_id TEXT NOT NULL,
    origination TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    last_login_ms INTEGER NOT NULL,
    previous_login_ms INTEGER,
    display_name TEXT UNIQUE COLLATE NOCASE,
    reset_period INTEGER NOT NULL,
    data_version INTEGER NOT NULL DEFAULT 0);
CREATE TABLE identities(
    kind TEXT NOT NULL,
    external_id TEXT NOT NULL,
    player_id TEXT NOT NULL,
    used_ms INTEGER NOT NULL,
    PRIMARY KEY(kind, external_id)) WITHOUT ROWID;
CREATE INDEX identities_player ON identities(player_id, kind, used_ms);
CREATE TABLE sessions(
    ticket_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    expires_ms INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX sessions_expiry ON sessions(expires_ms);
CREATE TABLE statistics(
    player_id TEXT NOT NULL,
    name TEXT NOT NULL,
    value INTEGER NOT NULL,
    since_ms INTEGER NOT NULL,
    PRIMARY KEY(player_id, name)) WITHOUT ROWID;
CREATE INDEX statistics_board ON statistics(name, value DESC, since_ms, player_id);
CREATE TABLE user_data(
    player_id TEXT NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    permission TEXT NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY(player_id, key)) WITHOUT ROWID;
CREATE TABLE currencies(
    player_id TEXT NOT NULL,
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    recharge_from_ms INTEGER NOT NULL,
    PRIMARY KEY(player_id, code)) WITHOUT ROWID;
CREATE TABLE push_tokens(
    player_id TEXT PRIMARY KEY,
    token TEXT NOT NULL,
    updated_ms INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX push_tokens_token ON push_tokens(token);
CREATE TABLE push_messages(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    data TEXT NOT NULL,
    queued_ms INTEGER NOT NULL);
CREATE INDEX push_messages_player ON push_messages(player_id, id);
CREATE TABLE used_auth_codes(
    code_hash TEXT PRIMARY KEY,
    expires_ms INTEGER NOT NULL) WITHOUT ROWID;
)sql";

} // namespace

// Keeps a bare pointer to the owner, so the Database must outlive its leases.
Database::Lease::Lease(Database& owner, std::unique_ptr<SqlConnection> connection)
    : owner_(&owner), connection_(std::move(connection))
{
}

Database::Lease::~Lease()
{
    // A lease that was moved from holds a null pointer; without this test it would put that null
    // into the pool.
    if (connection_)
    {
        owner_->release(std::move(connection_));
    }
}

Database::Database(std::string path) : path_(std::move(path))
{
    std::unique_ptr<SqlConnection> first;
    try
    {
        first = std::make_unique<SqlConnection>(path_, batcher_);
    }
    catch (const SqlError& error)
    {
        throw std::runtime_error(fmt::format("cannot open the title database: {}", error.what()));
    }
    checkIntegrity(*first);
    // WAL mode is remembered in the file, so setting it once is enough. The synchronous setting
    // belongs to a connection, which is why openConnection() repeats it.
    first->exec("PRAGMA journal_mode=WAL");
    first->exec("PRAGMA synchronous=FULL");
    migrate(*first);
    idle_.push_back(std::move(first));
}

Database::Lease Database::acquire()
{
    {
        // The inner block drops the lock before openConnection() runs, so a slow open does not
        // hold up threads that return or take idle connections.
        std::lock_guard lock(mutex_);
        if (!idle_.empty())
        {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    return Lease(*this, openConnection());
}

std::unique_ptr<SqlConnection> Database::openConnection()
{
    auto connection = std::make_unique<SqlConnection>(path_, batcher_);
    connection->exec("PRAGMA synchronous=FULL");
    return connection;
}

void Database::release(std::unique_ptr<SqlConnection> connection)
{
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}

void Database::checkIntegrity(SqlConnection& connection)
{
    std::string problems;
    try
    {
        // quick_check answers a single "ok" row for a sound file and otherwise one row per
        // problem; these are joined with "; " for the message.
        auto check = connection.query("PRAGMA quick_check");
        while (check.step())
        {
            const std::string line = check.text(0);
            if (line != "ok")
            {
                problems += (problems.empty() ? "" : "; ") + line;
            }
        }
    }
    catch (const SqlError& error)
    {
        problems = error.what();
    }
    if (!problems.empty())
    {
        throw std::runtime_error(fmt::format("the title database {} is damaged ({}); it was left untouched: "
                                             "restore it from a backup or move it "
                                             "away to start a new one",
                                             path_, problems));
    }
}

void Database::migrate(SqlConnection& connection)
{
    int version = 0;
    {
        auto query = connection.query("PRAGMA user_version");
        if (query.step())
        {
            version = static_cast<int>(query.integer(0));
        }
    }
    if (version > kSchemaVersion)
    {
        throw std::runtime_error(fmt::format(
            "the title database {} was written by a newer version (schema {}, this build knows {})", path_,
            version, kSchemaVersion));
    }
    if (version == 0)
    {
        connection.write(
            [&](SqlConnection& transaction)
            {
                // The tables and the version number go in within one write. If the number were set
                // separately, a crash in between would leave tables at version 0, and the next
                // start would fail on CREATE TABLE.
                transaction.exec(kSchema);
                transaction.exec(fmt::format("PRAGMA user_version={}", kSchemaVersion));
            });
    }
}

} // namespace titleserver
