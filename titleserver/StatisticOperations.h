#pragma once

#include "titleserver/ApiCall.h"
#include "titleserver/ResetSchedule.h"
#include "titleserver/StatisticStore.h"
#include "titleserver/TitleConfig.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// The statistics and leaderboard operations.
// Each operation takes the checked call and answers its data member, or throws ApiError.
class StatisticOperations
{
public:
    StatisticOperations(const TitleConfig& config, const ResetSchedule& schedule,
                        const StatisticStore& statistics);

    nlohmann::json getPlayerStatistics(ApiCall& call);
    nlohmann::json updatePlayerStatistics(ApiCall& call);
    nlohmann::json getLeaderboard(ApiCall& call);
    nlohmann::json getLeaderboardAroundPlayer(ApiCall& call);

private:
    std::string leaderboardStatistic(ApiCall& call);
    int leaderboardCount(ApiCall& call);
    nlohmann::json leaderboardResult(const std::string& statistic, nlohmann::json entries,
                                     long long nowMs) const;

    const TitleConfig& config_;
    const ResetSchedule& schedule_;
    const StatisticStore& statistics_;
};

} // namespace titleserver
