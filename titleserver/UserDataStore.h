#pragma once

#include "titleserver/SqlConnection.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace titleserver
{

// Per-player key/value data with a version that every write raises by one.
class UserDataStore
{
public:
    // The GetUserData answer: Data (only when the version is newer than ifChangedFrom) and DataVersion.
    nlohmann::json read(SqlConnection& db, const std::string& playerId,
                        const std::optional<std::vector<std::string>>& keys,
                        std::optional<long long> ifChangedFrom) const;
    // Writes, deletes (a value of nullopt, or a key in keysToRemove) and returns the new version, in one
    // transaction.
    long long write(SqlConnection& db, const std::string& playerId,
                    const std::map<std::string, std::optional<std::string>>& data,
                    const std::vector<std::string>& keysToRemove, const std::string& permission,
                    long long nowMs) const;
};

} // namespace titleserver
