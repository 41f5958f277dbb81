// Leaderboards through the real client: the top list as pooled rows in answer order, a shorter list leaving
// the rest of the pool inactive, and the player's two rows following a new high score.
#include "BackendFixture.h"
#include "engine/ui/Label.h"
#include "game/backend/LeaderboardManager_Manager.h"
#include "game/backend/Leaderboard_Manager.h"
#include "game/backend/LoginManager_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"

#include <algorithm>

namespace
{
int activeRows()
{
    const auto& pool = Leaderboard_Manager::m_Instance->m_PoolingContainer;
    return static_cast<int>(std::count_if(pool.begin(), pool.end(),
                                          [](const Leaderboard_Gameobject* p_Row)
                                          { return p_Row->gameObject()->activeSelf(); }));
}
} // namespace

class LeaderboardTest : public BackendFixture
{
protected:
    // Other players, each logged in with its own client and posting a high score.
    void addPlayers(int p_Count)
    {
        for (int i = 0; i < p_Count; ++i)
        {
            services::playfab::ClientSettings settings;
            settings.baseUrl = service().baseUrl();
            settings.titleId = service().config().titleId;
            services::playfab::Client other(settings);
            bool done = false;
            services::playfab::LoginWithCustomIDRequest login;
            login.customId = "rival-" + std::to_string(i);
            login.createAccount = true;
            other.loginWithCustomID(
                login,
                [&](const services::playfab::LoginResult&)
                {
                    services::playfab::UpdatePlayerStatisticsRequest update;
                    update.statistics = {{"Highscore", 1000 + 10 * i, std::nullopt}};
                    other.updatePlayerStatistics(
                        update, [&](const auto&) { done = true; }, [&](const auto&) { done = true; });
                },
                [&](const auto&) { done = true; });
            while (!done)
            {
                other.poll();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
    }
};

TEST_F(LeaderboardTest, TopListRowsAndThePlayersPlace)
{
    launch();
    settle();
    // The start-up's top list may be served before the new account's start values land (the first loads go
    // out back to back), so ask again; a new account alone on the board is its first place.
    LeaderboardManager_Manager::m_Instance->f_GetLeaderBoard("Highscore");
    settle();
    ASSERT_EQ(activeRows(), 1);
    const Leaderboard_Gameobject* first = Leaderboard_Manager::m_Instance->m_PoolingContainer.front();
    EXPECT_EQ(first->m_PositionText->text, "#1");
    EXPECT_EQ(first->m_NameText->text, LoginManager_Manager::m_Instance->m_LoginData.PlayFabId);
    EXPECT_EQ(first->m_ScoreText->text, "0");
    EXPECT_EQ(first->gameObject()->transform().position().z, 100.0f);
    EXPECT_EQ(Leaderboard_Manager::m_Instance->m_YourBest->m_PositionText->text, "#1");

    addPlayers(24);
    LeaderboardManager_Manager::m_Instance->f_GetLeaderBoard("Highscore");
    EXPECT_TRUE(object("LoadingScreen")->activeSelf());
    settle();
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
    ASSERT_EQ(activeRows(), 20);
    const auto& pool = Leaderboard_Manager::m_Instance->m_PoolingContainer;
    EXPECT_EQ(pool.front()->m_PositionText->text, "#1");
    EXPECT_EQ(pool.front()->m_ScoreText->text, "1230");
    EXPECT_EQ(pool[19]->m_PositionText->text, "#20");
    for (const Leaderboard_Gameobject* row : pool)
    {
        EXPECT_EQ(row->gameObject()->parent(), Leaderboard_Manager::m_Instance->m_Parent);
    }

    // A board with fewer entries leaves the rest of the pool inactive; the pool does not shrink.
    LeaderboardManager_Manager::m_Instance->f_GetLeaderBoard("DailyProgress3");
    settle();
    EXPECT_EQ(activeRows(), 1);
    EXPECT_EQ(pool.size(), 20u);

    // A new high score moves both of the player's rows.
    PlayerStatistic_Manager::m_Instance->f_UpdateStatistics("Highscore", 1225);
    PlayerStatistic_Manager::m_Instance->f_UpdatePlayerStatistics();
    settle();
    for (const Leaderboard_Gameobject* row :
         {Leaderboard_Manager::m_Instance->m_PlayerLeaderboard, Leaderboard_Manager::m_Instance->m_YourBest})
    {
        EXPECT_EQ(row->m_PositionText->text, "#2");
        EXPECT_EQ(row->m_ScoreText->text, "1225");
    }
}

TEST(LeaderboardRowTest, PositionTextCountsFromOne)
{
    engine::Platform platform;
    engine::Scene scene(platform, "rows");
    engine::GameObject* object = scene.createObject("Row");
    auto* row = object->addComponent<Leaderboard_Gameobject>();
    row->m_PositionText = scene.createObject("P", object)->addComponent<engine::Label>();
    row->m_NameText = scene.createObject("N", object)->addComponent<engine::Label>();
    row->m_ScoreText = scene.createObject("S", object)->addComponent<engine::Label>();
    for (const auto& [position, shown] : std::vector<std::pair<std::string, std::string>>{
             {"0", "#1"}, {"19", "#20"}, {"", "#"}, {"x7", "#"}}) // text that is no number shows no place
    {
        row->f_Init(position, "", "5");
        EXPECT_EQ(row->m_PositionText->text, shown) << position;
    }
    EXPECT_EQ(row->m_NameText->text, "");
}
