/*
 * Maps the statistics and leaderboard types to and from PlayFab's JSON. Each type has one
 * describe() list that hands its wire names and members to a visitor; to_json passes the value to
 * JsonFields::write and from_json to JsonFields::read, so a name changed in a list changes in both
 * directions. Nested types, such as the profile in a leaderboard entry, have converters of their
 * own. The four request types have only to_json, as they are sent and not parsed here.
 */
#include "services/playfab/StatisticModels.h"

#include "services/playfab/JsonFields.h"

namespace services::playfab
{

// Field lists: wire name and member, in wire order. Found by the JsonFields helpers through argument lookup.

void describe(StatisticValue& v, auto&& f)
{
    f("StatisticName", v.statisticName);
    f("Value", v.value);
    f("Version", v.version);
}

// The wire names equal those of StatisticValue, but the member types differ: here the name is
// plain and the version optional, there it is the other way round. A field added to one list does
// not reach the other.
void describe(StatisticUpdate& v, auto&& f)
{
    f("StatisticName", v.statisticName);
    f("Value", v.value);
    f("Version", v.version);
}

void describe(StatisticNameVersion& v, auto&& f)
{
    f("StatisticName", v.statisticName);
    f("Version", v.version);
}

// Both ways of choosing statistics, by name or by name and version, are handed over side by side;
// nothing here picks one or rejects a request that sets both.
void describe(GetPlayerStatisticsRequest& v, auto&& f)
{
    f("StatisticNames", v.statisticNames);
    f("StatisticNameVersions", v.statisticNameVersions);
    f("CustomTags", v.customTags);
}

// The inherited customData is left out, so reading an answer does not fill it; it has to be set
// separately.
void describe(GetPlayerStatisticsResult& v, auto&& f)
{
    f("Statistics", v.statistics);
}

void describe(UpdatePlayerStatisticsRequest& v, auto&& f)
{
    f("Statistics", v.statistics);
    f("CustomTags", v.customTags);
}

void describe(UpdatePlayerStatisticsResult&, auto&&) {}

void describe(PlayerProfileViewConstraints& v, auto&& f)
{
    f("ShowDisplayName", v.showDisplayName);
    f("ShowAvatarUrl", v.showAvatarUrl);
    f("ShowCreated", v.showCreated);
    f("ShowLastLogin", v.showLastLogin);
}

void describe(PlayerProfileModel& v, auto&& f)
{
    f("PublisherId", v.publisherId);
    f("TitleId", v.titleId);
    f("PlayerId", v.playerId);
    f("DisplayName", v.displayName);
    f("AvatarUrl", v.avatarUrl);
    f("Created", v.created);
    f("LastLogin", v.lastLogin);
}

// DisplayName here and the DisplayName inside Profile are separate members, and neither is copied
// into the other.
void describe(PlayerLeaderboardEntry& v, auto&& f)
{
    f("PlayFabId", v.playFabId);
    f("DisplayName", v.displayName);
    f("StatValue", v.statValue);
    f("Position", v.position);
    f("Profile", v.profile);
}

// UseSpecificVersion and Version are listed independently, so a caller who wants a certain version
// must set both members; setting one does not fill in the other.
void describe(GetLeaderboardRequest& v, auto&& f)
{
    f("StatisticName", v.statisticName);
    f("StartPosition", v.startPosition);
    f("MaxResultsCount", v.maxResultsCount);
    f("ProfileConstraints", v.profileConstraints);
    f("UseSpecificVersion", v.useSpecificVersion);
    f("Version", v.version);
    f("CustomTags", v.customTags);
}

void describe(GetLeaderboardResult& v, auto&& f)
{
    f("Leaderboard", v.leaderboard);
    f("Version", v.version);
    f("NextReset", v.nextReset);
}

void describe(GetLeaderboardAroundPlayerRequest& v, auto&& f)
{
    f("PlayFabId", v.playFabId);
    f("StatisticName", v.statisticName);
    f("MaxResultsCount", v.maxResultsCount);
    f("ProfileConstraints", v.profileConstraints);
    f("UseSpecificVersion", v.useSpecificVersion);
    f("Version", v.version);
    f("CustomTags", v.customTags);
}

// Repeats the fields of GetLeaderboardResult because the two structs are unrelated types and
// overload lookup needs a list for each. Keep them in step when the shared fields change.
void describe(GetLeaderboardAroundPlayerResult& v, auto&& f)
{
    f("Leaderboard", v.leaderboard);
    f("Version", v.version);
    f("NextReset", v.nextReset);
}

// clang-format off
void to_json(nlohmann::json& j, const StatisticValue& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, StatisticValue& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const StatisticUpdate& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, StatisticUpdate& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const StatisticNameVersion& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, StatisticNameVersion& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetPlayerStatisticsRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetPlayerStatisticsResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetPlayerStatisticsResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UpdatePlayerStatisticsRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const UpdatePlayerStatisticsResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UpdatePlayerStatisticsResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const PlayerProfileViewConstraints& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, PlayerProfileViewConstraints& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const PlayerProfileModel& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, PlayerProfileModel& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const PlayerLeaderboardEntry& v) { JsonFields::write(j, v); }
// A leaderboard is a vector of entries, and nlohmann converts a vector element by element through
// this pair of functions.
void from_json(const nlohmann::json& j, PlayerLeaderboardEntry& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetLeaderboardRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetLeaderboardResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetLeaderboardResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetLeaderboardAroundPlayerRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetLeaderboardAroundPlayerResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetLeaderboardAroundPlayerResult& v) { JsonFields::read(j, v); }
// clang-format on

} // namespace services::playfab
