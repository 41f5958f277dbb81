// The title's daily work: statistics reset at each boundary of the service clock.
#include "TitleFixture.h"

#include <set>

namespace titletest
{
namespace
{

using namespace services::playfab;

// Plays across reset boundaries by moving the service clock, which starts at 10:00 UTC on 1 May
// 2026. A test logs in, writes values with update(), moves time with advance() and reads the
// outcome with values(). update() uses the session the client already has, so after a long jump
// values() has to run first, as it logs in again.
class DailyResetTest : public TitleFixture
{
protected:
    void update(std::vector<StatisticUpdate> statistics)
    {
        UpdatePlayerStatisticsRequest request;
        request.statistics = std::move(statistics);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(
            await<UpdatePlayerStatisticsResult>(*client_, [&](auto ok, auto err)
                                                { client_->updatePlayerStatistics(request, ok, err); })
                .ok());
    }

    // Reads after a fresh login: across days the old session ticket expires.
    std::map<std::string, int> values()
    {
        loginCustom(*client_, kPlayer);
        const auto outcome = await<GetPlayerStatisticsResult>(*client_, [&](auto ok, auto err)
                                                              { client_->getPlayerStatistics({}, ok, err); });
        std::map<std::string, int> found;
        // An answer without statistics is treated as an empty list, and the loop keeps the
        // returned copy alive while it runs.
        for (const StatisticValue& value : outcome.result->statistics.value_or(std::vector<StatisticValue>{}))
        {
            found[*value.statisticName] = value.value;
        }
        return found;
    }

    // Until 00:00 UTC of the next day from the fixture's start (10:00).
    static constexpr std::chrono::hours kToMidnight{14};
    // One fixed custom id, so each new login reaches the same player and the values stored for it.
    static constexpr const char* kPlayer = "daily";
};

TEST_F(DailyResetTest, DailyStatisticsReadTheirResetValuesAfterTheBoundary)
{
    loginCustom(*client_, kPlayer);
    std::vector<StatisticUpdate> played;
    // Everything starts at 1, so a statistic that resets to 0 visibly changes. The second update
    // then sets GachaTicket to 2, to tell it from its reset value of 5.
    for (const auto& statistic : service_->config().statistics)
    {
        played.push_back({statistic.name, 1, std::nullopt});
    }
    update(played);
    update({{"Highscore", 4200, std::nullopt},
            {"GachaTicket", 2, std::nullopt},
            {"DailyProgress2", 77, std::nullopt}});

    // 10:00 plus 14 hours less a second is 23:59:59.
    advance(kToMidnight - std::chrono::seconds(1));
    EXPECT_EQ(values()["DailyProgress2"], 77) << "one second before the boundary nothing is reset";

    advance(std::chrono::seconds(1));
    const auto after = values();
    for (const char* name : {"DailyMission1", "DailyMission2", "DailyMission3", "DailyMission4",
                             "DailyMission5", "DailyProgress1", "DailyProgress2", "DailyProgress3",
                             "DailyProgress4", "DailyProgress5", "ShopBought", "DailyBox"})
    {
        // Checked first because at() throws on a missing name, and because a reset has to store a
        // 0 rather than drop the entry.
        ASSERT_EQ(after.count(name), 1u) << name << " must be present after a reset";
        EXPECT_EQ(after.at(name), 0) << name;
    }
    EXPECT_EQ(after.at("GachaTicket"), 5);
    // The kind is drawn at random, so either value is right.
    EXPECT_TRUE(after.at("EnemyID") == 0 || after.at("EnemyID") == 1);
    EXPECT_EQ(after.at("Highscore"), 4200);
    EXPECT_EQ(after.at("ScoreMultiplier"), 1);

    // Progress made after the reset stays until the next boundary.
    update({{"DailyProgress1", 4, std::nullopt}});
    // 23:00 on the same day, an hour short of the next boundary.
    advance(std::chrono::hours(23));
    EXPECT_EQ(values()["DailyProgress1"], 4);
}

TEST_F(DailyResetTest, APlayerWhoSkippedDaysGetsOneResetWithEveryValuePresent)
{
    loginCustom(*client_, kPlayer);
    // 14 + 72 = 86 hours lead to midnight on 5 May, past four boundaries without a login.
    advance(kToMidnight + std::chrono::hours(24 * 3));
    const auto after = values();
    // Nothing was written, so the reset itself supplies all of these: the twelve zeroed names of
    // the test above, GachaTicket and EnemyID.
    EXPECT_EQ(after.size(), 14u);
    EXPECT_EQ(after.at("GachaTicket"), 5);
    EXPECT_EQ(after.at("DailyBox"), 0);
}

TEST_F(DailyResetTest, EnemyKindIsDrawnAtRandomEachDay)
{
    loginCustom(*client_, kPlayer);
    std::set<int> seen;
    // Stops once both kinds were seen. If they are equally likely, forty draws of one kind happen
    // about once in 2^39 runs.
    for (int day = 0; day < 40 && seen.size() < 2; ++day)
    {
        advance(std::chrono::hours(24));
        seen.insert(values().at("EnemyID"));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(DailyResetTest, ASixHourPeriodResetsAtSixOClock)
{
    titleserver::TitleConfig config = titleserver::TitleConfig::defaults();
    config.dailyReset.periodHours = 6;
    // The login follows this call so that the session belongs to the service with the new period.
    startService(config);
    loginCustom(*client_, kPlayer);
    update({{"ShopBought", 1, std::nullopt}});
    // 10:00 plus 1:59 is 11:59, still inside the period that began at 06:00.
    advance(std::chrono::hours(1) + std::chrono::minutes(59));
    EXPECT_EQ(values()["ShopBought"], 1);
    advance(std::chrono::minutes(1));
    EXPECT_EQ(values()["ShopBought"], 0) << "12:00 is a boundary of the six-hour period";

    GetLeaderboardRequest board;
    board.statisticName = "ShopBought";
    const auto outcome = await<GetLeaderboardResult>(*client_, [&](auto ok, auto err)
                                                     { client_->getLeaderboard(board, ok, err); });
    ASSERT_TRUE(outcome.ok());
    // The boundary at 12:00 has just passed, so the next is six hours on.
    EXPECT_EQ(outcome.result->nextReset, "2026-05-01T18:00:00.000Z");
}

} // namespace
} // namespace titletest
