/*
 * Keeps player statistics in SQLite: reads and aggregates values, applies the periodic reset, and
 * builds leaderboard pages. Writes run inside SqlConnection::write(), so the steps of one update
 * or reset take effect together or not at all. The board queries share one filter, a lower bound
 * on the player's reset_period from lowestPeriod(), and one order: higher value, then earlier
 * since_ms, then smaller player id. Rank counting in around() and paging in top() must agree on
 * both, or positions drift apart.
 */
#include "titleserver/StatisticStore.h"

#include "titleserver/ApiError.h"

#include <algorithm>
#include <climits>

namespace titleserver
{

StatisticStore::StatisticStore(const TitleConfig& config, const ResetSchedule& schedule)
    : config_(config), schedule_(schedule), random_(std::random_device{}())
{
}

nlohmann::json StatisticStore::values(SqlConnection& db, const std::string& playerId,
                                      const std::optional<std::vector<std::string>>& names) const
{
    // Rows are paired with their index in the configuration, so the answer follows configuration
    // order instead of the order SQLite returns.
    std::vector<std::pair<int, nlohmann::json>> found;
    auto query = db.query("SELECT name, value FROM statistics WHERE player_id = ?");
    query.bind(1, playerId);
    while (query.step())
    {
        const std::string name = query.text(0);
        const int index = config_.statisticIndex(name);
        // Stored rows that the configuration does not know are left out. Requested names without a
        // stored row are simply missing from the answer.
        if (index < 0 || (names && std::find(names->begin(), names->end(), name) == names->end()))
        {
            continue;
        }
        found.emplace_back(
            index, nlohmann::json{{"StatisticName", name}, {"Value", query.integer(1)}, {"Version", 0}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nlohmann::json list = nlohmann::json::array();
    for (auto& [index, value] : found)
    {
        list.push_back(std::move(value));
    }
    return list;
}

void StatisticStore::update(SqlConnection& db, const std::string& playerId,
                            const std::vector<Update>& updates, long long nowMs) const
{
    // An overflow in a later entry throws out of the transaction and undoes the entries already
    // written.
    db.write(
        [&](SqlConnection& db)
        {
            for (const Update& update : updates)
            {
                // The pointer is used without a null check, so callers must pass only configured
                // names, as updatePlayerStatistics() ensures by checking them first.
                const StatisticConfig* statistic = config_.statistic(update.name);
                long long value = update.value;
                // Last simply overwrites and needs no read. For the other kinds a player without a
                // stored row starts with the posted value itself.
                if (statistic->aggregation != Aggregation::Last)
                {
                    auto current = db.query("SELECT value FROM statistics WHERE player_id = ? AND name = ?");
                    current.bindAll(playerId, update.name);
                    if (current.step())
                    {
                        const long long stored = current.integer(0);
                        if (statistic->aggregation == Aggregation::Max)
                        {
                            value = std::max(stored, value);
                        }
                        else if (statistic->aggregation == Aggregation::Min)
                        {
                            value = std::min(stored, value);
                        }
                        else
                        {
                            // Two 32-bit values cannot overflow a long long, so the sum is formed
                            // first and its range checked below: 2147483647 + 1 gives 2147483648
                            // and is refused.
                            value = stored + value;
                        }
                    }
                }
                if (value > INT_MAX || value < INT_MIN)
                {
                    throw ApiError("StatisticValueAggregationOverflow",
                                   "The sum of " + update.name + " would not fit in 32 bits");
                }
                // since_ms moves only when the value changes: the game resends unchanged values, and ties on
                // the leaderboard go to whoever reached the value first.
                db.query("INSERT INTO statistics(player_id, name, value, since_ms) VALUES(?1, ?2, ?3, ?4) "
                         "ON CONFLICT(player_id, name) DO UPDATE SET "
                         "since_ms = CASE WHEN value = ?3 THEN since_ms ELSE ?4 END, value = ?3")
                    .bindAll(playerId, update.name, static_cast<std::int64_t>(value),
                             static_cast<std::int64_t>(nowMs))
                    .run();
            }
        });
}

bool StatisticStore::resetIfDue(SqlConnection& db, const std::string& playerId, long long period,
                                long long nowMs)
{
    return db.write(
        [&](SqlConnection& db)
        {
            // This update both tests and claims the reset. Because reset_period must be below the
            // new period, a repeated call for the same period changes no row, and the marker never
            // moves back.
            db.query("UPDATE players SET reset_period = ?1 WHERE id = ?2 AND reset_period < ?1")
                .bindAll(static_cast<std::int64_t>(period), playerId)
                .run();
            // No changed row means the reset was done already or the player does not exist. The
            // count must be read before another statement changes rows.
            if (db.changes() == 0)
            {
                return false;
            }
            for (const ResetValue& reset : config_.dailyReset.values)
            {
                int value = reset.minValue;
                // The distribution requires its bounds in order, so a fixed value, or a maximum
                // not above the minimum, uses minValue without a draw. Both bounds can be drawn.
                if (reset.maxValue > reset.minValue)
                {
                    // The generator is shared by threads working on different connections, and
                    // drawing changes its state.
                    std::lock_guard lock(randomMutex_);
                    value = std::uniform_int_distribution<int>(reset.minValue, reset.maxValue)(random_);
                }
                // Unlike update(), a reset moves since_ms even if the value stays the same, so
                // ties are counted afresh from the reset.
                db.query("INSERT INTO statistics(player_id, name, value, since_ms) VALUES(?1, ?2, ?3, ?4) "
                         "ON CONFLICT(player_id, name) DO UPDATE SET value = ?3, since_ms = ?4")
                    .bindAll(playerId, reset.statistic, value, static_cast<std::int64_t>(nowMs))
                    .run();
            }
            return true;
        });
}

// The board queries keep players whose reset_period is at least this bound. For a daily statistic
// in period 200 a player still at 199 drops out; LLONG_MIN lets everyone through.
long long StatisticStore::lowestPeriod(const std::string& name, long long period) const
{
    // A daily statistic of a player who has not been back since the boundary is stale: that player has no
    // value on today's board.
    return config_.isDailyStatistic(name) ? period : LLONG_MIN;
}

nlohmann::json StatisticStore::entry(const std::string& playerId, const std::string& displayName,
                                     long long value, long long position) const
{
    nlohmann::json profile = {{"PlayerId", playerId}, {"TitleId", config_.titleId}};
    nlohmann::json item = {{"PlayFabId", playerId}, {"StatValue", value}, {"Position", position}};
    if (!displayName.empty())
    {
        item["DisplayName"] = displayName;
        profile["DisplayName"] = displayName;
    }
    // The profile is copied into the item, so this has to follow the display name being added to
    // it.
    item["Profile"] = profile;
    return item;
}

nlohmann::json StatisticStore::top(SqlConnection& db, const std::string& name, long long start, int count,
                                   long long period) const
{
    nlohmann::json list = nlohmann::json::array();
    auto query = db.query("SELECT s.player_id, p.display_name, s.value FROM statistics s "
                          "JOIN players p ON p.id = s.player_id WHERE s.name = ?1 AND p.reset_period >= ?2 "
                          "ORDER BY s.value DESC, s.since_ms ASC, s.player_id ASC LIMIT ?3 OFFSET ?4");
    query.bindAll(name, static_cast<std::int64_t>(lowestPeriod(name, period)), count,
                  static_cast<std::int64_t>(start));
    // Positions are 0-based and continue from the offset: a page starting at 20 numbers its first
    // row 20.
    long long position = start;
    while (query.step())
    {
        list.push_back(entry(query.text(0), query.text(1), query.integer(2), position++));
    }
    return list;
}

// Finds the player's rank, places a window of count rows around it and lets top() fill it. A
// player without a current value is treated as standing just behind the last ranked one and is
// added by hand at the end.
nlohmann::json StatisticStore::around(SqlConnection& db, const std::string& name, const std::string& playerId,
                                      int count, long long period) const
{
    const std::int64_t lowest = lowestPeriod(name, period);
    std::string displayName;
    std::optional<std::pair<long long, long long>> own;
    {
        // The left join returns a row for a player who has no such statistic, so no row at all
        // means the player does not exist.
        auto query = db.query("SELECT p.display_name, s.value, s.since_ms, p.reset_period FROM players p "
                              "LEFT JOIN statistics s ON s.player_id = p.id AND s.name = ?2 WHERE p.id = ?1");
        query.bindAll(playerId, name);
        if (!query.step())
        {
            throw ApiError("AccountNotFound", "No player " + playerId);
        }
        displayName = query.text(0);
        // A missing value, or one from before the current period on a daily board, leaves own
        // empty.
        if (!query.isNull(1) && query.integer(3) >= lowest)
        {
            own = std::make_pair(query.integer(1), query.integer(2));
        }
    }
    long long ranked = 0;
    {
        auto query = db.query("SELECT COUNT(*) FROM statistics s JOIN players p ON p.id = s.player_id "
                              "WHERE s.name = ?1 AND p.reset_period >= ?2");
        query.bindAll(name, lowest);
        query.step();
        ranked = query.integer(0);
    }
    long long rank = ranked;
    if (own)
    {
        // The number of rows ahead is the 0-based rank, and the comparison mirrors the ORDER BY in
        // top(). For 80 reached at time 5, a 90 and another 80 reached at time 3 are ahead, so the
        // rank is 2.
        auto query =
            db.query("SELECT COUNT(*) FROM statistics s JOIN players p ON p.id = s.player_id "
                     "WHERE s.name = ?1 AND p.reset_period >= ?2 AND (s.value > ?3 OR (s.value = ?3 AND "
                     "(s.since_ms < ?4 OR (s.since_ms = ?4 AND s.player_id < ?5))))");
        query.bindAll(name, lowest, static_cast<std::int64_t>(own->first),
                      static_cast<std::int64_t>(own->second), playerId);
        query.step();
        rank = query.integer(0);
    }
    const long long total = own ? ranked : ranked + 1;
    // The player sits near the middle, and the window shifts to stay inside the board. With count
    // 10 and total 100, rank 50 starts at 46 and rank 98 starts at 90 instead of 94. A board
    // shorter than count starts at 0.
    const long long start = std::max(0LL, std::min(rank - (count - 1) / 2, total - count));
    nlohmann::json list = top(db, name, start, count, period);
    // top() cannot return a player without a current value, so the entry is appended with value 0.
    // With 30 ranked and count 10 the window starts at 21, top() gives positions 21 to 29, and the
    // player takes 30.
    if (!own && start + count > ranked)
    {
        list.push_back(entry(playerId, displayName, 0, ranked));
    }
    return list;
}

} // namespace titleserver
