/*
 * Keeps players, their external identities, sessions and used login codes in SQL tables. An
 * identity row maps a kind and an external id to a player; login follows that row, or creates the
 * player and the row, and then issues a session ticket that session() later resolves. Tickets and
 * codes are stored as SHA-256 hashes. The operations that change data do their checks and changes
 * inside one db.write callback, and a refusal throws ApiError out of it. The store holds no
 * per-player state itself: callers pass the connection and, where needed, the time.
 */
#include "titleserver/AccountStore.h"

#include "titleserver/ApiError.h"
#include "titleserver/Crypto.h"
#include "titleserver/SqlError.h"
#include "titleserver/TimeText.h"

#include <algorithm>
#include <cctype>

namespace titleserver
{

namespace
{

// The lambda takes unsigned char because std::toupper is undefined for negative values.
std::string newId()
{
    std::string id = Crypto::randomHex(8);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
    return id;
}

// A player may have several identities of one kind, for instance two devices; the one used last is
// returned, or nullopt if there is none.
std::optional<std::string> identityOf(SqlConnection& db, const std::string& playerId, const std::string& kind)
{
    auto query = db.query(
        "SELECT external_id FROM identities WHERE player_id = ? AND kind = ? ORDER BY used_ms DESC LIMIT 1");
    query.bindAll(playerId, kind);
    if (query.step())
    {
        return query.text(0);
    }
    return std::nullopt;
}

} // namespace

// Both arguments are kept as references and must outlive the store.
AccountStore::AccountStore(const TitleConfig& config, const CurrencyStore& currencies)
    : config_(config), currencies_(currencies)
{
}

// Resolves the identity to a player, or creates one if allowed, then opens a new session.
// previousLoginMs stays unset for a new player, which is how the caller tells a first login.
AccountStore::Login AccountStore::login(SqlConnection& db, const std::string& kind,
                                        const std::string& externalId, const std::string& origination,
                                        bool createAccount, long long nowMs, long long period) const
{
    return db.write(
        [&](SqlConnection& db)
        {
            Login login;
            auto identity = db.query("SELECT player_id FROM identities WHERE kind = ? AND external_id = ?");
            identity.bindAll(kind, externalId);
            if (identity.step())
            {
                login.playerId = identity.text(0);
                auto player = db.query("SELECT entity_id, last_login_ms FROM players WHERE id = ?");
                player.bind(1, login.playerId);
                player.step();
                login.entityId = player.text(0);
                // Read before the update below overwrites it. If the last login was at 1000 and
                // the clock also says 1000, the new time becomes 1001.
                const long long lastLogin = player.integer(1);
                login.previousLoginMs = lastLogin;
                // Strictly later than the previous login, so that a second login never reads as a first one.
                db.query(
                      "UPDATE players SET previous_login_ms = last_login_ms, last_login_ms = ? WHERE id = ?")
                    .bindAll(static_cast<std::int64_t>(std::max(nowMs, lastLogin + 1)), login.playerId)
                    .run();
                // identityOf() sorts by this time, so it decides which device or id counts as the
                // current one.
                db.query("UPDATE identities SET used_ms = ? WHERE kind = ? AND external_id = ?")
                    .bindAll(static_cast<std::int64_t>(nowMs), kind, externalId)
                    .run();
            }
            else
            {
                // Thrown before anything has been inserted.
                if (!createAccount)
                {
                    throw ApiError("AccountNotFound", "No account is linked to this " + kind + " identity");
                }
                login.playerId = newId();
                login.entityId = newId();
                login.newlyCreated = true;
                // Creation and last login start out equal. display_name is not set here;
                // accountInfo() leaves the name out while it is null. reset_period starts at the
                // period given by the caller, and session() returns it from there.
                db.query("INSERT INTO players(id, entity_id, origination, created_ms, last_login_ms, "
                         "reset_period) "
                         "VALUES(?, ?, ?, ?, ?, ?)")
                    .bindAll(login.playerId, login.entityId, origination, static_cast<std::int64_t>(nowMs),
                             static_cast<std::int64_t>(nowMs), static_cast<std::int64_t>(period))
                    .run();
                db.query("INSERT INTO identities(kind, external_id, player_id, used_ms) VALUES(?, ?, ?, ?)")
                    .bindAll(kind, externalId, login.playerId, static_cast<std::int64_t>(nowMs))
                    .run();
                // Starting balances belong to creation alone; a returning player's login does not
                // touch them.
                currencies_.createBalances(db, login.playerId, nowMs);
            }
            // The plain ticket leaves through the returned Login and only its hash is stored, so
            // it cannot be read back from the database later.
            login.sessionTicket = login.playerId + "-" + Crypto::randomHex(32);
            // Hours to milliseconds: 24 hours give 86400000.
            login.ticketExpiresMs = nowMs + config_.sessionTicketLifetimeHours * 3600000LL;
            // Each successful login clears out expired sessions of any player. Sessions that are
            // still running stay, so a player can hold several at once.
            db.query("DELETE FROM sessions WHERE expires_ms < ?")
                .bind(1, static_cast<std::int64_t>(nowMs))
                .run();
            db.query("INSERT INTO sessions(ticket_hash, player_id, expires_ms) VALUES(?, ?, ?)")
                .bindAll(Crypto::sha256Hex(login.sessionTicket), login.playerId,
                         static_cast<std::int64_t>(login.ticketExpiresMs))
                .run();
            return login;
        });
}

std::optional<AccountStore::Session> AccountStore::session(SqlConnection& db, const std::string& ticket,
                                                           long long nowMs) const
{
    auto query = db.query("SELECT s.player_id, s.expires_ms, p.reset_period FROM sessions s "
                          "JOIN players p ON p.id = s.player_id WHERE s.ticket_hash = ?");
    // The ticket must be hashed exactly as login() does it, or no row will match.
    query.bind(1, Crypto::sha256Hex(ticket));
    // A session ends at its expiry time, not after it: with expires_ms 5000 it is refused at 5000,
    // though the purge in login() removes the row only from 5001 on.
    if (!query.step() || query.integer(1) <= nowMs)
    {
        return std::nullopt;
    }
    return Session{query.text(0), query.integer(2)};
}

nlohmann::json AccountStore::accountInfo(SqlConnection& db, const std::string& playerId) const
{
    // The values below are read by column position, so a change in this order has to be carried
    // over to the indexes.
    auto query = db.query("SELECT entity_id, origination, created_ms, last_login_ms, display_name "
                          "FROM players WHERE id = ?");
    query.bind(1, playerId);
    if (!query.step())
    {
        throw ApiError("AccountNotFound", "No player " + playerId);
    }
    // Used for both Created and FirstLogin, since an account comes into being through its first
    // login.
    const std::string created = TimeText::formatMs(query.integer(2));
    nlohmann::json titleInfo = {
        {"Origination", query.text(1)},
        {"Created", created},
        {"FirstLogin", created},
        {"LastLogin", TimeText::formatMs(query.integer(3))},
        {"isBanned", false},
        {"TitlePlayerAccount",
         {{"Id", query.text(0)}, {"Type", "title_player_account"}, {"TypeString", "title_player_account"}}}};
    // A player without a name gets no DisplayName member at all, rather than null or an empty one.
    if (!query.isNull(4))
    {
        titleInfo["DisplayName"] = query.text(4);
    }
    nlohmann::json info = {{"PlayFabId", playerId}, {"Created", created}, {"TitleInfo", titleInfo}};
    // The same rule holds for the three identity kinds: the last used id is shown, and an unlinked
    // kind leaves its member out.
    if (auto device = identityOf(db, playerId, "android"))
    {
        info["AndroidDeviceInfo"] = {{"AndroidDeviceId", *device}};
    }
    if (auto custom = identityOf(db, playerId, "custom"))
    {
        info["CustomIdInfo"] = {{"CustomId", *custom}};
    }
    if (auto google = identityOf(db, playerId, "google"))
    {
        info["GoogleInfo"] = {{"GoogleId", *google}};
    }
    return info;
}

// Serves as an existence check: the id comes back if a player row has it, otherwise nullopt.
std::optional<std::string> AccountStore::playerById(SqlConnection& db, const std::string& playerId) const
{
    auto query = db.query("SELECT id FROM players WHERE id = ?");
    query.bind(1, playerId);
    return query.step() ? std::optional<std::string>(query.text(0)) : std::nullopt;
}

// Reads one row at most, relying on setDisplayName() to refuse a name that another player holds.
std::optional<std::string> AccountStore::playerByDisplayName(SqlConnection& db,
                                                             const std::string& displayName) const
{
    auto query = db.query("SELECT id FROM players WHERE display_name = ?");
    query.bind(1, displayName);
    return query.step() ? std::optional<std::string>(query.text(0)) : std::nullopt;
}

void AccountStore::setDisplayName(SqlConnection& db, const std::string& playerId,
                                  const std::string& displayName) const
{
    db.write(
        [&](SqlConnection& db)
        {
            auto holder = db.query("SELECT id FROM players WHERE display_name = ?");
            holder.bind(1, displayName);
            // A player who sets their current name again is the holder and passes; only another
            // player's claim is refused.
            if (holder.step() && holder.text(0) != playerId)
            {
                throw ApiError("NameNotAvailable", "Another player already has the name " + displayName,
                               {{"DisplayName", {"This name is not available."}}});
            }
            db.query("UPDATE players SET display_name = ? WHERE id = ?").bindAll(displayName, playerId).run();
        });
}

// The order of the checks settles the outcome. A link that already exists succeeds, a different
// Google account on this player is refused, and an account held by someone else needs forceLink.
void AccountStore::linkGoogle(SqlConnection& db, const std::string& playerId, const std::string& googleId,
                              bool forceLink, long long nowMs) const
{
    db.write(
        [&](SqlConnection& db)
        {
            auto holder =
                db.query("SELECT player_id FROM identities WHERE kind = 'google' AND external_id = ?");
            holder.bind(1, googleId);
            const bool claimed = holder.step();
            const std::string holderId = claimed ? holder.text(0) : std::string();
            // Returns without a write, so used_ms keeps its old value.
            if (claimed && holderId == playerId)
            {
                return;
            }
            // Comes before the forceLink test, so force can take a Google account from another
            // player but cannot replace this player's own link.
            if (auto own = identityOf(db, playerId, "google"))
            {
                throw ApiError("AccountAlreadyLinked",
                               "This player is already linked to another Google account");
            }
            if (claimed && !forceLink)
            {
                throw ApiError("LinkedAccountAlreadyClaimed",
                               "This Google account belongs to another player");
            }
            // Numbered parameters let the player and the time serve both the insert and the
            // update. On a conflict the existing row changes owner, so the former holder loses
            // this Google login.
            db.query("INSERT INTO identities(kind, external_id, player_id, used_ms) VALUES('google', ?1, ?2, "
                     "?3) "
                     "ON CONFLICT(kind, external_id) DO UPDATE SET player_id = ?2, used_ms = ?3")
                .bindAll(googleId, playerId, static_cast<std::int64_t>(nowMs))
                .run();
        });
}

void AccountStore::unlinkDevice(SqlConnection& db, const std::string& playerId,
                                const std::optional<std::string>& deviceId) const
{
    db.write(
        [&](SqlConnection& db)
        {
            // Without a given id the most recently used Android device is chosen, so repeated
            // calls remove devices one after another, latest first.
            const std::optional<std::string> target =
                deviceId ? deviceId : identityOf(db, playerId, "android");
            if (!target)
            {
                throw ApiError("AccountNotLinked", "No device id is linked to this player");
            }
            // The player_id condition keeps a player from removing a device linked to someone
            // else; such a request deletes nothing and ends in the error below.
            db.query("DELETE FROM identities WHERE kind = 'android' AND external_id = ? AND player_id = ?")
                .bindAll(*target, playerId)
                .run();
            if (db.changes() == 0)
            {
                throw ApiError("DeviceNotLinked", "This device id is not linked to this player");
            }
        });
}

// Returns true the first time a code is seen and false while its record is still kept.
bool AccountStore::consumeAuthCode(SqlConnection& db, const std::string& code, long long expiresMs,
                                   long long nowMs) const
{
    return db.write(
        [&](SqlConnection& db)
        {
            // Drops records past their expiry, so the table does not grow with old codes.
            db.query("DELETE FROM used_auth_codes WHERE expires_ms < ?")
                .bind(1, static_cast<std::int64_t>(nowMs))
                .run();
            // A code already recorded is ignored instead of raising an error, which leaves the
            // change count at 0.
            db.query("INSERT OR IGNORE INTO used_auth_codes(code_hash, expires_ms) VALUES(?, ?)")
                .bindAll(Crypto::sha256Hex(code), static_cast<std::int64_t>(expiresMs))
                .run();
            // Must directly follow the insert, because the count belongs to the latest statement;
            // after the purge it would tell how many old rows were removed.
            return db.changes() == 1;
        });
}

} // namespace titleserver
