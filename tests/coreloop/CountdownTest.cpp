// The countdown into a match: the play and retry controls open it, each countdown spends exactly one energy
// on the backend, it ticks once per count before the start sound, and it hands the match over with a fresh
// hero whatever the last match left behind. Without energy neither control can be pressed.
#include "CoreLoopFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/progression/Energy_Manager.h"

#include <string>
#include <vector>

namespace
{

class CountdownTest : public CoreLoopFixture
{
protected:
    // The countdown's own sounds, in the order they started.
    std::vector<std::string> countdownSounds() const
    {
        std::vector<std::string> sounds;
        for (const engine::AudioSystem::PlayRecord& record : app_->platform().audio->history())
        {
            if (record.clip == "countdown_tick" || record.clip == "countdown_go")
            {
                sounds.push_back(record.clip);
            }
        }
        return sounds;
    }

    // Leaves the hero as a long match would: a combo, a lost health point, a shorter attack timer.
    void wearOut()
    {
        for (int i = 0; i < 3; ++i)
        {
            tap(true);
        }
        ASSERT_EQ(hero().m_Combo, 3);
        tap(false);
        ASSERT_LT(hero().f_GetCurrentHealth(), hero().f_GetMaxHealth());
        tap(true);
        hero().m_Timer = 2.5f;
        ASSERT_GT(match().m_Score, 0.0f);
    }

    // Everything a countdown promises the match it starts.
    void expectFreshHero()
    {
        EXPECT_FLOAT_EQ(hero().f_GetCurrentHealth(), hero().f_GetMaxHealth());
        EXPECT_FLOAT_EQ(hero().m_Timer, hero().m_DefaultTimer);
        EXPECT_EQ(hero().m_Combo, 0);
        EXPECT_FALSE(hero().m_IsFever);
        EXPECT_FLOAT_EQ(match().m_Score, 0.0f);
        EXPECT_EQ(text("ScoreText"), "0");
        EXPECT_EQ(match().m_ListActiveEnemies.size(), 6u);
    }
};

TEST_F(CountdownTest, EachCountdownSpendsOneEnergyTicksPerCountAndStartsAFreshMatch)
{
    ASSERT_EQ(balance("EN"), 5);
    app_->platform().audio->clearHistory();
    click("PlayButton");
    EXPECT_TRUE(shown("CountdownOverlay"));
    EXPECT_EQ(match().m_GameState, State::MENU) << "the match waits for the countdown";
    ASSERT_TRUE(until([this] { return match().m_GameState == State::GAME; }, 4.0));
    EXPECT_FALSE(shown("CountdownOverlay"));
    EXPECT_EQ(countdownSounds(), (std::vector<std::string>{"countdown_tick", "countdown_tick",
                                                           "countdown_tick", "countdown_go"}));
    settle();
    EXPECT_EQ(balance("EN"), 4);
    EXPECT_EQ(Energy_Manager::m_Instance->m_EnergyAmount, 4);
    expectFreshHero();

    wearOut();
    endMatch(420.0f);

    // Retry counts down again from the results: one more energy, the same order of sounds, a fresh hero.
    app_->platform().audio->clearHistory();
    click("RetryButton");
    EXPECT_FALSE(shown("ResultsUI"));
    EXPECT_TRUE(shown("CountdownOverlay"));
    ASSERT_TRUE(until([this] { return match().m_GameState == State::GAME; }, 4.0));
    EXPECT_EQ(countdownSounds(), (std::vector<std::string>{"countdown_tick", "countdown_tick",
                                                           "countdown_tick", "countdown_go"}));
    settle();
    EXPECT_EQ(balance("EN"), 3);
    expectFreshHero();
}

TEST_F(CountdownTest, AMatchAbandonedMidwayStillLeavesTheNextCountdownAFreshHero)
{
    startMatch();
    wearOut();
    click("PauseButton");
    click("HomeButton");
    ASSERT_EQ(match().m_GameState, State::MENU);
    startMatch();
    expectFreshHero();
    EXPECT_EQ(balance("EN"), 3) << "an abandoned countdown keeps its energy spent";
}

TEST_F(CountdownTest, WithoutEnergyNeitherPlayNorRetryCanBePressed)
{
    // Four of five spent elsewhere; the last one plays this match.
    CurrencyManager_Manager::m_Instance->f_RemoveVirtualCurrencyRequest("EN", 4);
    settle();
    ASSERT_TRUE(clickable("PlayButton"));
    startMatch();
    EXPECT_EQ(balance("EN"), 0);
    endMatch(0.0f);
    EXPECT_FALSE(interactable("RetryButton"));
    EXPECT_FALSE(clickable("RetryButton"));
    click("ResultsMenuButton");
    ASSERT_TRUE(shown("MainMenu"));
    EXPECT_FALSE(interactable("PlayButton"));
    EXPECT_FALSE(clickable("PlayButton"));
    EXPECT_EQ(balance("EN"), 0) << "no countdown ran";
    EXPECT_EQ(match().m_GameState, State::MENU);
}

} // namespace
