#pragma once

#include "titleserver/RequestFields.h"
#include "titleserver/SqlConnection.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// One API request after the checks every operation shares: its JSON body and field reader, the connection
// it runs on, the caller (empty for logins), and the service time and daily period it runs at.
struct ApiCall
{
    // Length limits for identifiers (device ids, custom ids, PlayFab ids) and for tokens and codes.
    static constexpr std::size_t kIdLength = 100;
    static constexpr std::size_t kTokenLength = 4096;

    const nlohmann::json& body;
    RequestFields& fields;
    SqlConnection& db;
    std::string playerId;
    long long nowMs;
    long long period;
};

} // namespace titleserver
