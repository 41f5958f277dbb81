/*
 * Plain data types for reading and updating player statistics and for reading leaderboards, with
 * their JSON converters. An optional member can tell "unset" from zero, false or an empty text; a
 * plain number always holds a value and starts at 0. Results derive from ResultCommon and so carry
 * the caller's custom data, while requests do not. Smaller types such as StatisticUpdate and
 * PlayerLeaderboardEntry are the elements of the lists in those requests and results.
 */
#pragma once

#include "services/playfab/AccountModels.h"

#include <cstdint>

namespace services::playfab
{

// Requests and results of the statistics and leaderboard operations.

struct StatisticValue
{
    std::optional<std::string> statisticName;
    std::int32_t value = 0;
    std::uint32_t version = 0;
};

struct StatisticUpdate
{
    std::string statisticName;
    std::int32_t value = 0;
    // Unset is different from version 0, which is a value like any other.
    std::optional<std::uint32_t> version;
};

struct StatisticNameVersion
{
    std::string statisticName;
    // Plain, unlike the version of StatisticUpdate: a pair left at its default names version 0,
    // not "no version".
    std::uint32_t version = 0;
};

struct GetPlayerStatisticsRequest
{
    std::optional<std::vector<std::string>> statisticNames;
    std::optional<std::vector<StatisticNameVersion>> statisticNameVersions;
    std::optional<CustomTags> customTags;
};

struct GetPlayerStatisticsResult : ResultCommon
{
    // May be unset as well as empty, so check that it holds a list before going through it.
    std::optional<std::vector<StatisticValue>> statistics;
};

struct UpdatePlayerStatisticsRequest
{
    // Not optional: a request without updates holds an empty list.
    std::vector<StatisticUpdate> statistics;
    std::optional<CustomTags> customTags;
};

struct UpdatePlayerStatisticsResult : ResultCommon
{
};

struct PlayerProfileViewConstraints
{
    // Each flag has three states, unset, false and true; test has_value() before reading it as a
    // yes or no.
    std::optional<bool> showDisplayName;
    std::optional<bool> showAvatarUrl;
    std::optional<bool> showCreated;
    std::optional<bool> showLastLogin;
};

struct PlayerProfileModel
{
    std::optional<std::string> publisherId;
    std::optional<std::string> titleId;
    std::optional<std::string> playerId;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    // This time and lastLogin are kept as text; the struct does not parse or check them.
    std::optional<std::string> created;
    std::optional<std::string> lastLogin;
};

struct PlayerLeaderboardEntry
{
    std::optional<std::string> playFabId;
    std::optional<std::string> displayName;
    std::int32_t statValue = 0;
    std::int32_t position = 0;
    // Absent unless it was filled in, so test it before reading any profile field through it.
    std::optional<PlayerProfileModel> profile;
};

struct GetLeaderboardRequest
{
    std::string statisticName;
    std::int32_t startPosition = 0;
    std::optional<std::int32_t> maxResultsCount;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    std::optional<bool> useSpecificVersion;
    // Signed, while the versions of the statistic types are unsigned 32-bit: 2147483647 is the
    // largest value that fits both.
    std::optional<std::int32_t> version;
    std::optional<CustomTags> customTags;
};

struct GetLeaderboardResult : ResultCommon
{
    std::optional<std::vector<PlayerLeaderboardEntry>> leaderboard;
    std::int32_t version = 0;
    std::optional<std::string> nextReset;
};

struct GetLeaderboardAroundPlayerRequest
{
    // The one member that GetLeaderboardRequest lacks; it stands in place of a start position,
    // which this request does not have.
    std::optional<std::string> playFabId;
    std::string statisticName;
    std::optional<std::int32_t> maxResultsCount;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    std::optional<bool> useSpecificVersion;
    std::optional<std::int32_t> version;
    std::optional<CustomTags> customTags;
};

struct GetLeaderboardAroundPlayerResult : ResultCommon
{
    std::optional<std::vector<PlayerLeaderboardEntry>> leaderboard;
    std::int32_t version = 0;
    std::optional<std::string> nextReset;
};

// The converters must stay in the namespace of their types, because nlohmann finds them through
// argument lookup.
void to_json(nlohmann::json& json, const StatisticValue& value);
void from_json(const nlohmann::json& json, StatisticValue& value);
void to_json(nlohmann::json& json, const StatisticUpdate& value);
void from_json(const nlohmann::json& json, StatisticUpdate& value);
void to_json(nlohmann::json& json, const StatisticNameVersion& value);
void from_json(const nlohmann::json& json, StatisticNameVersion& value);
void to_json(nlohmann::json& json, const GetPlayerStatisticsRequest& value);
void to_json(nlohmann::json& json, const GetPlayerStatisticsResult& value);
void from_json(const nlohmann::json& json, GetPlayerStatisticsResult& value);
void to_json(nlohmann::json& json, const UpdatePlayerStatisticsRequest& value);
void to_json(nlohmann::json& json, const UpdatePlayerStatisticsResult& value);
void from_json(const nlohmann::json& json, UpdatePlayerStatisticsResult& value);
void to_json(nlohmann::json& json, const PlayerProfileViewConstraints& value);
void from_json(const nlohmann::json& json, PlayerProfileViewConstraints& value);
void to_json(nlohmann::json& json, const PlayerProfileModel& value);
void from_json(const nlohmann::json& json, PlayerProfileModel& value);
void to_json(nlohmann::json& json, const PlayerLeaderboardEntry& value);
void from_json(const nlohmann::json& json, PlayerLeaderboardEntry& value);
void to_json(nlohmann::json& json, const GetLeaderboardRequest& value);
void to_json(nlohmann::json& json, const GetLeaderboardResult& value);
void from_json(const nlohmann::json& json, GetLeaderboardResult& value);
void to_json(nlohmann::json& json, const GetLeaderboardAroundPlayerRequest& value);
void to_json(nlohmann::json& json, const GetLeaderboardAroundPlayerResult& value);
void from_json(const nlohmann::json& json, GetLeaderboardAroundPlayerResult& value);

} // namespace services::playfab
