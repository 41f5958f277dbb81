// Statistics and leaderboards through the real client.
#include "TitleFixture.h"

namespace titletest
{
namespace
{

using namespace services::playfab;

// Each helper sends one request through await(), which polls the client until it answers and fails
// the test after 20 s. gtest builds a new fixture for each test, so each starts on its own
// temporary database with no players.
class StatisticsTest : public TitleFixture
{
protected:
    // Returns the outcome unchecked, because some tests expect a refusal and compare errorName().
    // The callbacks may capture locals by reference since await() does not return normally before
    // one of them has run.
    Outcome<UpdatePlayerStatisticsResult> update(Client& client, std::vector<StatisticUpdate> statistics)
    {
        UpdatePlayerStatisticsRequest request;
        request.statistics = std::move(statistics);
        return await<UpdatePlayerStatisticsResult>(client, [&](auto ok, auto err)
                                                   { client.updatePlayerStatistics(request, ok, err); });
    }

    // With the default request no names are set, and the answer then covers all the player's
    // stored values. A refused call is recorded as a failure here and yields an empty map, so use
    // it only where the call must succeed.
    std::map<std::string, int> values(Client& client, GetPlayerStatisticsRequest request = {})
    {
        const auto outcome = await<GetPlayerStatisticsResult>(
            client, [&](auto ok, auto err) { client.getPlayerStatistics(request, ok, err); });
        EXPECT_TRUE(outcome.ok()) << outcome.errorName();
        std::map<std::string, int> found;
        // value_or() returns the vector by value, so the loop keeps it alive. A missing result or
        // a missing list simply gives no passes.
        for (const StatisticValue& value : outcome.result.value_or(GetPlayerStatisticsResult{})
                                               .statistics.value_or(std::vector<StatisticValue>{}))
        {
            found[*value.statisticName] = value.value;
        }
        return found;
    }

    // ASSERT_TRUE needs a void function and leaves only this helper on failure; the calling test
    // carries on.
    void named(Client& client, const std::string& name)
    {
        UpdateUserTitleDisplayNameRequest request;
        request.displayName = name;
        ASSERT_TRUE(
            await<UpdateUserTitleDisplayNameResult>(client, [&](auto ok, auto err)
                                                    { client.updateUserTitleDisplayName(request, ok, err); })
                .ok());
    }

    // An empty count leaves the field unset, so the service picks the page size. Out-of-range
    // values are passed on as they are, which lets a test check how they are refused.
    Outcome<GetLeaderboardResult> top(Client& client, int start, std::optional<int> count)
    {
        GetLeaderboardRequest request;
        request.statisticName = "Highscore";
        request.startPosition = start;
        request.maxResultsCount = count;
        return await<GetLeaderboardResult>(client, [&](auto ok, auto err)
                                           { client.getLeaderboard(request, ok, err); });
    }

    // The request names no player, so the board is centred on whoever is logged in on this client.
    Outcome<GetLeaderboardAroundPlayerResult> around(Client& client, int count)
    {
        GetLeaderboardAroundPlayerRequest request;
        request.statisticName = "Highscore";
        request.maxResultsCount = count;
        return await<GetLeaderboardAroundPlayerResult>(
            client, [&](auto ok, auto err) { client.getLeaderboardAroundPlayer(request, ok, err); });
    }
};

TEST_F(StatisticsTest, SentValuesReplaceStoredOnesAndOthersStayUntouched)
{
    loginCustom(*client_, "stats");
    EXPECT_TRUE(values(*client_).empty());
    std::vector<StatisticUpdate> all;
    for (const auto& statistic : service_->config().statistics)
    {
        // One value differs from zero, so a later send that wiped or reset the others would show
        // up in GachaTicket.
        all.push_back({statistic.name, statistic.name == "GachaTicket" ? 5 : 0, std::nullopt});
    }
    ASSERT_TRUE(update(*client_, all).ok());
    auto stored = values(*client_);
    // The loop above sends each configured statistic once, so this number must change along with
    // the default config.
    EXPECT_EQ(stored.size(), 18u);
    EXPECT_EQ(stored["GachaTicket"], 5);

    // The game resends every value on each send: "Last" must replace, not add.
    ASSERT_TRUE(update(*client_, {{"DailyProgress1", 3, std::nullopt}, {"GachaTicket", 5, 0u}}).ok());
    // DailyProgress1 goes out a second time with the same 3: replacing keeps 3, adding would give
    // 6. The negative Highscore checks that values below zero are stored as sent.
    ASSERT_TRUE(
        update(*client_, {{"DailyProgress1", 3, std::nullopt}, {"Highscore", -7, std::nullopt}}).ok());
    stored = values(*client_);
    EXPECT_EQ(stored["DailyProgress1"], 3);
    EXPECT_EQ(stored["GachaTicket"], 5);
    EXPECT_EQ(stored["Highscore"], -7);
    EXPECT_EQ(stored["FeverGain"], 0);

    GetPlayerStatisticsRequest some;
    some.statisticNames = std::vector<std::string>{"Highscore", "GachaTicket"};
    // A list of names narrows the answer to those two out of the 18 stored.
    EXPECT_EQ(values(*client_, some).size(), 2u);
}

TEST_F(StatisticsTest, BadUpdatesAreRefusedAndChangeNothing)
{
    loginCustom(*client_, "stats");
    // The baseline of 10 is what the last value check compares against, after the refused updates
    // have all tried to write something else.
    ASSERT_TRUE(update(*client_, {{"Highscore", 10, std::nullopt}}).ok());
    struct Case
    {
        std::vector<StatisticUpdate> statistics;
        const char* error;
    };
    // The first case pairs a valid entry with an unknown one, so it also shows that an update is
    // refused as a whole and not applied up to the bad entry.
    const Case cases[] = {
        {{{"Highscore", 99, std::nullopt}, {"NoSuchStatistic", 1, std::nullopt}}, "StatisticNotFound"},
        {{{"Highscore", 99, std::nullopt}, {"Highscore", 98, std::nullopt}}, "DuplicateStatisticName"},
        {{{"Highscore", 99, 3u}}, "StatisticVersionInvalid"},
        {{{"", 99, std::nullopt}}, "InvalidParams"},
    };
    for (const Case& c : cases)
    {
        // errorName() gives "(none)" for a successful call, so an update accepted by mistake shows
        // up as a mismatch.
        EXPECT_EQ(update(*client_, c.statistics).errorName(), c.error);
    }
    EXPECT_EQ(values(*client_)["Highscore"], 10);

    GetPlayerStatisticsRequest unknown;
    unknown.statisticNames = std::vector<std::string>{"Nope"};
    // Called directly and not through values(), which would count the expected refusal as a
    // failure.
    const auto outcome = await<GetPlayerStatisticsResult>(
        *client_, [&](auto ok, auto err) { client_->getPlayerStatistics(unknown, ok, err); });
    EXPECT_EQ(outcome.errorName(), "StatisticNotFound");
}

TEST_F(StatisticsTest, ClientPostingCanBeSwitchedOffAsOnTheHostedService)
{
    titleserver::TitleConfig config = titleserver::TitleConfig::defaults();
    config.clientAccess.postStatistics = false;
    // startService() destroys the existing clients and points client_ at a new one, so the login
    // has to come after it.
    startService(config);
    loginCustom(*client_, "stats");
    const auto outcome = update(*client_, {{"Highscore", 1, std::nullopt}});
    EXPECT_EQ(outcome.errorName(), "APINotEnabledForGameClientAccess");
    EXPECT_EQ(outcome.error->errorCode, 1082);
}

TEST_F(StatisticsTest, LeaderboardRanksByValueWithPositionsNamesAndProfiles)
{
    // Bravo reaches 500 before Delta: ties go to whoever got there first.
    const std::pair<const char*, int> players[] = {
        {"Alpha", 300}, {"Bravo", 500}, {"Charlie", 100}, {"Delta", 500}};
    for (const auto& [name, score] : players)
    {
        // Every player needs a client of their own, because the login belongs to the client.
        Client& client = newClient();
        loginCustom(client, name);
        named(client, name);
        ASSERT_TRUE(update(client, {{"Highscore", score, std::nullopt}}).ok());
        // The clock is pinned and moves only here. Without this step Bravo and Delta would reach
        // 500 at the same instant and the tie would have no first comer.
        advance(std::chrono::seconds(1));
    }
    loginCustom(*client_, "viewer");
    const auto board = top(*client_, 0, std::nullopt);
    ASSERT_TRUE(board.ok()) << board.errorName();
    const auto& entries = *board.result->leaderboard;
    // The viewer is logged in but has no Highscore, so only the four players are listed.
    ASSERT_EQ(entries.size(), 4u);
    const char* order[] = {"Bravo", "Delta", "Alpha", "Charlie"};
    for (int i = 0; i < 4; ++i)
    {
        // Positions count from 0 and tied players do not share one: Bravo gets 0 and Delta 1.
        EXPECT_EQ(entries[i].position, i);
        EXPECT_EQ(entries[i].displayName, order[i]);
        ASSERT_TRUE(entries[i].profile);
        EXPECT_EQ(entries[i].profile->displayName, order[i]);
        EXPECT_EQ(entries[i].profile->playerId, entries[i].playFabId);
    }
    EXPECT_EQ(entries[0].statValue, 500);
    EXPECT_FALSE(board.result->nextReset) << "Highscore never resets";

    // Positions are those of the whole board, not of the page: starting at 2 with one result
    // returns Alpha at position 2.
    const auto page = top(*client_, 2, 1);
    ASSERT_TRUE(page.ok());
    ASSERT_EQ(page.result->leaderboard->size(), 1u);
    EXPECT_EQ((*page.result->leaderboard)[0].displayName, "Alpha");
    EXPECT_EQ((*page.result->leaderboard)[0].position, 2);

    // Limits are enforced by refusing the request, not by clamping it.
    EXPECT_EQ(top(*client_, 0, 101).errorName(), "InvalidParams");
    EXPECT_EQ(top(*client_, -1, 10).errorName(), "InvalidParams");
}

TEST_F(StatisticsTest, AroundPlayerWithOneResultIsThePlayersOwnEntry)
{
    // Only the first element spells out std::pair; the list type is deduced from it and the other
    // braces convert to it.
    for (const auto& [name, score] : {std::pair{"p1", 900}, {"p2", 700}, {"p3", 500}})
    {
        Client& client = newClient();
        loginCustom(client, name);
        ASSERT_TRUE(update(client, {{"Highscore", score, std::nullopt}}).ok());
    }
    loginCustom(*client_, "newcomer");
    // No value yet: the player still gets an entry, ranked after everyone with a value.
    auto own = around(*client_, 1);
    ASSERT_TRUE(own.ok()) << own.errorName();
    ASSERT_EQ(own.result->leaderboard->size(), 1u);
    EXPECT_EQ((*own.result->leaderboard)[0].playFabId, client_->playFabId());
    EXPECT_EQ((*own.result->leaderboard)[0].statValue, 0);
    // The three players with a value hold positions 0 to 2, so the newcomer comes at 3.
    EXPECT_EQ((*own.result->leaderboard)[0].position, 3);

    ASSERT_TRUE(update(*client_, {{"Highscore", 800, std::nullopt}}).ok());
    own = around(*client_, 1);
    ASSERT_EQ(own.result->leaderboard->size(), 1u);
    EXPECT_EQ((*own.result->leaderboard)[0].statValue, 800);
    // 800 falls between 900 and 700, which makes it second, at position 1.
    EXPECT_EQ((*own.result->leaderboard)[0].position, 1);

    // A wider window is centred on the player and clipped to the board.
    const auto window = around(*client_, 3);
    // Three entries around position 1 are positions 0 to 2, with the player in the middle.
    ASSERT_EQ(window.result->leaderboard->size(), 3u);
    EXPECT_EQ((*window.result->leaderboard)[0].position, 0);
    EXPECT_EQ((*window.result->leaderboard)[1].playFabId, client_->playFabId());
    const auto wide = around(*client_, 10);
    // Ten were asked for, but the board holds only the three players and the newcomer.
    EXPECT_EQ(wide.result->leaderboard->size(), 4u);
}

} // namespace
} // namespace titletest
