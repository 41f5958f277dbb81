#pragma once

#include "titleserver/ResetSchedule.h"
#include "titleserver/SqlConnection.h"
#include "titleserver/TitleConfig.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace titleserver
{

// Player statistics, their leaderboards and the title's daily reset of them. Only configured statistics
// exist; values combine with the stored ones by the statistic's aggregation. Daily statistics are reset
// lazily: the first request of a player after a boundary writes every reset value (present, not absent).
class StatisticStore
{
public:
    struct Update
    {
        std::string name;
        long long value;
    };

    StatisticStore(const TitleConfig& config, const ResetSchedule& schedule);

    // The Statistics list of GetPlayerStatistics: the named ones, or all the player has.
    nlohmann::json values(SqlConnection& db, const std::string& playerId,
                          const std::optional<std::vector<std::string>>& names) const;
    // Applies a batch in one transaction; throws StatisticValueAggregationOverflow when a sum leaves 32 bits.
    void update(SqlConnection& db, const std::string& playerId, const std::vector<Update>& updates,
                long long nowMs) const;
    // Writes the reset values when the player's stored period is behind `period`; returns whether it did.
    bool resetIfDue(SqlConnection& db, const std::string& playerId, long long period, long long nowMs);

    // GetLeaderboard's Leaderboard list, from a 0-based position.
    nlohmann::json top(SqlConnection& db, const std::string& name, long long start, int count,
                       long long period) const;
    // GetLeaderboardAroundPlayer's list: a window of `count` entries around the player, clipped to the board.
    // A player with no value stands after every ranked player, with StatValue 0.
    nlohmann::json around(SqlConnection& db, const std::string& name, const std::string& playerId, int count,
                          long long period) const;

private:
    nlohmann::json entry(const std::string& playerId, const std::string& displayName, long long value,
                         long long position) const;
    long long lowestPeriod(const std::string& name, long long period) const;

    const TitleConfig& config_;
    const ResetSchedule& schedule_;
    std::mutex randomMutex_;
    std::mt19937 random_;
};

} // namespace titleserver
