#pragma once

#include "titleserver/CurrencyStore.h"
#include "titleserver/SqlConnection.h"
#include "titleserver/TitleConfig.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace titleserver
{

// Player accounts, the identities that reach them (device ids, custom ids, Google accounts), display names
// and session tickets. Tickets are random and only their SHA-256 is stored.
class AccountStore
{
public:
    struct Login
    {
        std::string playerId;
        std::string entityId;
        bool newlyCreated = false;
        // The login before this one, if there was one.
        std::optional<long long> previousLoginMs;
        std::string sessionTicket;
        long long ticketExpiresMs = 0;
    };

    struct Session
    {
        std::string playerId;
        long long resetPeriod = 0;
    };

    AccountStore(const TitleConfig& config, const CurrencyStore& currencies);

    // Logs in through an identity ("android", "custom", "google"), creating the account when allowed
    // (origination names the kind for the account info). Throws AccountNotFound otherwise.
    Login login(SqlConnection& db, const std::string& kind, const std::string& externalId,
                const std::string& origination, bool createAccount, long long nowMs, long long period) const;
    // The live session of a ticket; nothing for an unknown or expired one.
    std::optional<Session> session(SqlConnection& db, const std::string& ticket, long long nowMs) const;

    // The UserAccountInfo record of a player.
    nlohmann::json accountInfo(SqlConnection& db, const std::string& playerId) const;
    // Player lookups for GetAccountInfo; nothing when no player matches.
    std::optional<std::string> playerById(SqlConnection& db, const std::string& playerId) const;
    std::optional<std::string> playerByDisplayName(SqlConnection& db, const std::string& displayName) const;

    // Sets a display name that no other player holds (compared without case); throws NameNotAvailable.
    void setDisplayName(SqlConnection& db, const std::string& playerId, const std::string& displayName) const;
    // Links a Google account to the player; with forceLink a Google account held by another player moves.
    void linkGoogle(SqlConnection& db, const std::string& playerId, const std::string& googleId,
                    bool forceLink, long long nowMs) const;
    // Removes a device id from the player (the most recently used one when none is named).
    void unlinkDevice(SqlConnection& db, const std::string& playerId,
                      const std::optional<std::string>& deviceId) const;
    // Marks an auth code as used until it expires; false when it was used before.
    bool consumeAuthCode(SqlConnection& db, const std::string& code, long long expiresMs,
                         long long nowMs) const;

private:
    const TitleConfig& config_;
    const CurrencyStore& currencies_;
};

} // namespace titleserver
