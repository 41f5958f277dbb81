#pragma once

#include "titleserver/SqlConnection.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// Push registrations (one device token per player, the latest wins) and the queue of messages waiting for
// the local messaging stand-in to collect them.
class PushStore
{
public:
    void registerToken(SqlConnection& db, const std::string& playerId, const std::string& token,
                       long long nowMs) const;
    // Queues a message for a player; `data` must be a JSON object of strings. Returns false for an unknown
    // player.
    bool queue(SqlConnection& db, const std::string& playerId, const std::string& title,
               const std::string& body, const nlohmann::json& data, long long nowMs) const;
    // Hands over (and removes) every message queued for the players whose device holds this token, oldest
    // first: a list of {PlayFabId, Title, Body, Data, QueuedTime}.
    nlohmann::json collect(SqlConnection& db, const std::string& token) const;
};

} // namespace titleserver
