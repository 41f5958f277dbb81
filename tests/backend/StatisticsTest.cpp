// The statistics list through the real client: every value the load hands out, the flag codecs, the mission
// tokens and their completed count, and the one-request batch of local changes.
#include "BackendFixture.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/PowerupUI_Manager.h"

#include <map>

// Follows statistics from the game's local list to the service and back into the managers that use
// them. Tests set values through store, which sends them as one batch and waits for the reload,
// then read the receiving managers, so the checks see loaded values and not the ones just set.
// Values carry over from one store to the next within a test, and each test starts with its own
// launch.
class StatisticsTest : public BackendFixture
{
protected:
    void SetUp() override
    {
        launch();
        settle();
    }

    // Sets the values locally, sends them in one request and waits for the reload.
    void store(const std::map<std::string, int>& p_Values)
    {
        for (const auto& [name, value] : p_Values)
        {
            // Changes the local list only; nothing is sent until f_UpdatePlayerStatistics below.
            PlayerStatistic_Manager::m_Instance->f_UpdateStatistics(name, value);
        }
        PlayerStatistic_Manager::m_Instance->f_UpdatePlayerStatistics();
        settle();
    }
};

TEST_F(StatisticsTest, EveryStatisticReachesItsReceiver)
{
    // All nine values differ, so one delivered to the wrong receiver fails a check.
    store({{"DailyProgress1", 3},
           {"DailyProgress2", 120},
           {"DailyProgress3", 44},
           {"DailyProgress4", 9},
           {"FeverGain", 2},
           {"GachaTicket", 1},
           {"Highscore", 777},
           {"HpGainUp", 4},
           {"ScoreMultiplier", 6}});
    const DailyMission_Manager& missions = *DailyMission_Manager::m_Instance;
    EXPECT_EQ(missions.m_CurrentPlayMatch, 3);
    EXPECT_EQ(missions.m_CurrentDestroyedEnemy, 120);
    EXPECT_EQ(missions.m_CurrentCombo, 44);
    EXPECT_EQ(missions.m_CurrentEnemy, 9);
    const PowerupUI_Manager& powerups = *PowerupUI_Manager::m_Instance;
    EXPECT_EQ(powerups.m_FeverTimeBuff->m_Level, 2);
    EXPECT_EQ(powerups.m_HpGainUpBuff->m_Level, 4);
    EXPECT_EQ(powerups.m_ScoreMultiplierBuff->m_Level, 6);
    EXPECT_EQ(Fragment_Manager::m_Instance->m_GachaTicket, 1);
    EXPECT_EQ(Player_Manager::m_Instance->m_HighScore, 777);
}

TEST_F(StatisticsTest, FlagCodecs)
{
    struct Case
    {
        // The stored numbers come first, then the three expected results, in the order of the
        // initialisers below.
        int shopBought, enemyId, dailyBox;
        bool shopAvailable;
        int missionEnemy;
        bool boxAvailable;
    };
    // The shop is closed only by 1: both 0 and 2 leave it available. The box is available only at
    // 0. Stored enemy numbers 3 and 1 arrive as 1, while 2 arrives as 0.
    for (const Case c :
         {Case{2, 3, 0, true, 1, true}, Case{1, 2, 3, false, 0, false}, Case{0, 1, 1, true, 1, false}})
    {
        store({{"ShopBought", c.shopBought}, {"EnemyID", c.enemyId}, {"DailyBox", c.dailyBox}});
        EXPECT_EQ(Fragment_Manager::m_Instance->m_DailyShopAvailable, c.shopAvailable) << c.shopBought;
        EXPECT_EQ(DailyMission_Manager::m_Instance->m_EnemyID, c.missionEnemy) << c.enemyId;
        EXPECT_EQ(Fragment_Manager::m_Instance->m_DailyBoxAvailable, c.boxAvailable) << c.dailyBox;
    }
}

TEST_F(StatisticsTest, TokensRebuildTheCompletedCountAndIgnoreTheStoredOne)
{
    store({{"DailyMission1", 1},
           {"DailyMission2", 1},
           {"DailyMission3", 1},
           {"DailyMission4", 1},
           {"DailyMission5", 1},
           {"DailyProgress5", 2}});
    const DailyMission_Manager& missions = *DailyMission_Manager::m_Instance;
    // Tokens one to four make 4. The stored DailyProgress5 of 2 is ignored, and the fifth token is
    // loaded but not counted.
    EXPECT_EQ(missions.m_MissionComplete, 4);
    EXPECT_EQ(missions.m_DMToken1 + missions.m_DMToken2 + missions.m_DMToken3 + missions.m_DMToken4, 4);
    EXPECT_EQ(missions.m_DMToken5, 1);

    // Each load recounts from zero.
    store({{"DailyMission2", 0}, {"DailyMission4", 0}, {"DailyMission5", 0}});
    // Tokens one and three are left, giving 2; adding to the earlier count would give 6.
    EXPECT_EQ(missions.m_MissionComplete, 2);
    EXPECT_EQ(missions.m_DMToken2, 0);
    EXPECT_EQ(missions.m_DMToken5, 0);
}

TEST_F(StatisticsTest, LocalChangesGoOutTogetherAndUnknownNamesAreIgnored)
{
    PlayerStatistic_Manager& statistics = *PlayerStatistic_Manager::m_Instance;
    statistics.f_UpdateStatistics("Highscore", 10);
    // A second change to the same name replaces the first, so 25 arrives below and not 35.
    statistics.f_UpdateStatistics("Highscore", 25);
    statistics.f_UpdateStatistics("NoSuchStatistic", 5);
    // The unknown name was not appended: the list still has its 18 entries.
    ASSERT_EQ(statistics.m_ListStatistic.Statistics.size(), 18u);
    const int before = client().inFlight();
    statistics.f_UpdatePlayerStatistics();
    // Several changed values still make a single request, counted before a frame can complete it.
    EXPECT_EQ(client().inFlight(), before + 1);
    EXPECT_TRUE(object("LoadingScreen")->activeSelf());
    settle();
    EXPECT_EQ(Player_Manager::m_Instance->m_HighScore, 25);
    EXPECT_EQ(statistics.m_ListStatistic.Statistics.size(), 18u);
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());
}
