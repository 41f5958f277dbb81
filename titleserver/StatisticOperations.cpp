/*
 * Answers the client calls that read and post a player's statistics and that show leaderboards.
 * Field problems gather in call.fields until finish() throws them, while unknown names and
 * unsupported versions throw at once; both happen before StatisticStore is asked for anything. The
 * two leaderboard calls share helpers, and the one that reads the statistic's name also calls
 * finish(), so it has to come after the other field reads.
 */
#include "titleserver/StatisticOperations.h"

#include "titleserver/ApiError.h"
#include "titleserver/TimeText.h"

#include <algorithm>
#include <climits>

namespace titleserver
{

using nlohmann::json;

namespace
{

ApiError unknownStatistic(const std::string& field, const std::string& name)
{
    return ApiError("StatisticNotFound", "The title has no statistic " + name,
                    {{field, {"Unknown statistic " + name + "."}}});
}

} // namespace

StatisticOperations::StatisticOperations(const TitleConfig& config, const ResetSchedule& schedule,
                                         const StatisticStore& statistics)
    : config_(config), schedule_(schedule), statistics_(statistics)
{
}

json StatisticOperations::getPlayerStatistics(ApiCall& call)
{
    auto names = call.fields.optionalStringList("StatisticNames", config_.statistics.size() + 100, 128);
    const json* versions = call.fields.optionalArray("StatisticNameVersions");
    std::optional<std::vector<std::string>> versionNames;
    // StatisticNames takes precedence: when it was read, the entries of StatisticNameVersions are
    // not looked at. The list is created even if nothing ends up in it, because an empty list
    // selects nothing while a missing one selects all statistics. Asking just for version 3 of a
    // statistic therefore answers an empty list.
    if (versions && !names)
    {
        versionNames.emplace();
        for (const json& item : *versions)
        {
            // The contains() tests come first because operator[] on a const object must not be
            // used with a missing key. A negative or fractional Version is refused.
            if (!item.is_object() || !item.contains("StatisticName") || !item["StatisticName"].is_string() ||
                !item.contains("Version") || !item["Version"].is_number_unsigned())
            {
                call.fields.problem("StatisticNameVersions",
                                    "Every entry needs a StatisticName and a Version.");
                break;
            }
            // Statistics of this title are never versioned: only version 0 exists.
            if (item["Version"].get<std::uint64_t>() == 0)
            {
                versionNames->push_back(item["StatisticName"].get<std::string>());
            }
        }
    }
    call.fields.finish();
    for (const auto* list : {&names, &versionNames})
    {
        for (const std::string& name : list->value_or(std::vector<std::string>{}))
        {
            if (!config_.statistic(name))
            {
                throw unknownStatistic(list == &names ? "StatisticNames" : "StatisticNameVersions", name);
            }
        }
    }
    // At most one of the two lists is set. With neither, the store gets nullopt and does not
    // filter by name.
    return {{"Statistics", statistics_.values(call.db, call.playerId, names ? names : versionNames)}};
}

json StatisticOperations::updatePlayerStatistics(ApiCall& call)
{
    if (!config_.clientAccess.postStatistics)
    {
        throw ApiError("APINotEnabledForGameClientAccess", "The title does not let clients post statistics");
    }
    const json* list = call.fields.optionalArray("Statistics");
    // A Statistics member of the wrong kind also gives nullptr but has its complaint already, so
    // the required message is added only when nothing was recorded.
    if (!list && !call.fields.hasProblems())
    {
        call.fields.problem("Statistics", "The Statistics field is required.");
    }
    std::vector<StatisticStore::Update> updates;
    if (list)
    {
        for (const json& item : *list)
        {
            if (!item.is_object())
            {
                call.fields.problem("Statistics", "Every entry must be an object.");
                break;
            }
            // Each entry gets its own collector, whose problems are folded into one message on the
            // Statistics field. The loop stops there, so the placeholder values never reach the
            // updates.
            RequestFields entry(item);
            const std::string name = entry.requiredString("StatisticName", 128);
            const long long value = entry.requiredInteger("Value", INT_MIN, INT_MAX);
            const auto version = entry.optionalInteger("Version", 0, UINT32_MAX);
            if (entry.hasProblems())
            {
                call.fields.problem("Statistics", "Every entry needs a StatisticName and a 32-bit Value.");
                break;
            }
            if (!config_.statistic(name))
            {
                throw unknownStatistic("Statistics", name);
            }
            if (version && *version != 0)
            {
                throw ApiError("StatisticVersionInvalid", "Statistic " + name + " has only version 0");
            }
            // The store applies updates one after another, so a repeated name would be aggregated
            // twice: two entries of 5 would add 10 to a summed statistic.
            if (std::any_of(updates.begin(), updates.end(), [&](const auto& u) { return u.name == name; }))
            {
                throw ApiError("DuplicateStatisticName", "Statistic " + name + " is listed twice");
            }
            updates.push_back({name, value});
        }
    }
    // Nothing has been written up to here, so one malformed entry refuses the whole list.
    call.fields.finish();
    statistics_.update(call.db, call.playerId, updates, call.nowMs);
    return json::object();
}

std::string StatisticOperations::leaderboardStatistic(ApiCall& call)
{
    const std::string name = call.fields.requiredString("StatisticName", 128);
    const bool specific = call.fields.optionalBool("UseSpecificVersion").value_or(false);
    const auto version = call.fields.optionalInteger("Version", INT_MIN, INT_MAX);
    // The result is not used; the call is made so that a member of the wrong kind is reported.
    call.fields.optionalObject("ProfileConstraints");
    call.fields.finish();
    if (!config_.statistic(name))
    {
        throw unknownStatistic("StatisticName", name);
    }
    // Version matters only together with UseSpecificVersion, and a missing one then counts as 0.
    if (specific && version.value_or(0) != 0)
    {
        throw ApiError("LeaderboardVersionNotAvailable", "Statistic " + name + " has only version 0");
    }
    return name;
}

int StatisticOperations::leaderboardCount(ApiCall& call)
{
    // A rejected value also falls back to 10 here, but its problem stays recorded and the later
    // finish() refuses the request.
    return static_cast<int>(call.fields.optionalInteger("MaxResultsCount", 1, 100).value_or(10));
}

json StatisticOperations::leaderboardResult(const std::string& statistic, json entries, long long nowMs) const
{
    json result = {{"Leaderboard", std::move(entries)}, {"Version", 0}};
    if (config_.isDailyStatistic(statistic))
    {
        result["NextReset"] = TimeText::formatMs(schedule_.nextBoundaryMs(nowMs));
    }
    return result;
}

json StatisticOperations::getLeaderboard(ApiCall& call)
{
    const long long start = call.fields.requiredInteger("StartPosition", 0, INT_MAX);
    const int count = leaderboardCount(call);
    // This must follow the reads above: it calls finish(), and a problem recorded afterwards would
    // go unreported.
    const std::string name = leaderboardStatistic(call);
    return leaderboardResult(name, statistics_.top(call.db, name, start, count, call.period), call.nowMs);
}

json StatisticOperations::getLeaderboardAroundPlayer(ApiCall& call)
{
    const auto playFabId = call.fields.optionalString("PlayFabId", ApiCall::kIdLength);
    const int count = leaderboardCount(call);
    const std::string name = leaderboardStatistic(call);
    // An empty PlayFabId counts as absent and centres the board on the caller.
    const std::string centre = playFabId && !playFabId->empty() ? *playFabId : call.playerId;
    return leaderboardResult(name, statistics_.around(call.db, name, centre, count, call.period), call.nowMs);
}

} // namespace titleserver
