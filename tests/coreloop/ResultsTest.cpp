// The results of a match: the score label rounds, the berry payment rounds down and is what the backend
// receives, a new high score is stored truncated with its badge and sound, an equal or lower score leaves all
// three alone, and the 2x control pays the same amount once more only after a watched advertisement.
#include "CoreLoopFixture.h"
#include "game/presentation/Player_Manager.h"

#include <ostream>
#include <string>

namespace
{

struct ScoreCase
{
    const char* name;
    float score;
    const char* total;
    const char* berries;
    int paid;
    int storedHighscore;
};

void PrintTo(const ScoreCase& p_Case, std::ostream* p_Out)
{
    *p_Out << "score " << p_Case.score;
}

class ResultsTest : public CoreLoopFixture
{
};

class ResultsArithmeticTest : public ResultsTest, public ::testing::WithParamInterface<ScoreCase>
{
};

TEST_P(ResultsArithmeticTest, LabelsPaymentAndHighscoreFollowTheScore)
{
    const ScoreCase c = GetParam();
    startMatch();
    app_->platform().audio->clearHistory();
    endMatch(c.score);
    EXPECT_EQ(text("Score"), c.total);
    EXPECT_EQ(text("Berry"), c.berries);
    EXPECT_EQ(balance("BE"), c.paid);
    EXPECT_EQ(statistic("Highscore"), c.storedHighscore);
    EXPECT_EQ(Player_Manager::m_Instance->m_HighScore, c.storedHighscore);
    const bool beaten = c.storedHighscore > 0;
    EXPECT_EQ(shown("HighscoreBadge"), beaten);
    EXPECT_EQ(played("highscore"), beaten ? 1 : 0);
    EXPECT_TRUE(interactable("DoubleButton"));
    EXPECT_TRUE(match().m_ListActiveEnemies.empty());
    EXPECT_FALSE(logged("PlayFab request"))
        << "every request of the results went through, a payment of 0 too";
}

INSTANTIATE_TEST_SUITE_P(Scores, ResultsArithmeticTest,
                         ::testing::Values(ScoreCase{"Zero", 0.0f, "00pt", "+0", 0, 0},
                                           ScoreCase{"Seven", 7.0f, "07pt", "+0", 0, 7},
                                           ScoreCase{"Fraction", 150.6f, "151pt", "+1", 1, 150},
                                           ScoreCase{"Hundreds", 1299.0f, "1299pt", "+12", 12, 1299}),
                         [](const ::testing::TestParamInfo<ScoreCase>& p_Info) { return p_Info.param.name; });

TEST_F(ResultsTest, TheDoubleControlPaysAgainOnlyAfterAWatchedAdvertisement)
{
    startMatch();
    endMatch(1299.0f);
    ASSERT_EQ(balance("BE"), 12);

    // Closed during its countdown: no reward, the label and the control stay as they were.
    click("DoubleButton");
    ASSERT_TRUE(until([this] { return shown("HouseAdCard"); }, 2.0));
    click("HouseAdClose");
    settle();
    seconds(0.5);
    EXPECT_EQ(text("Berry"), "+12");
    EXPECT_TRUE(interactable("DoubleButton"));
    EXPECT_EQ(balance("BE"), 12);

    // Watched to the end: nothing happens while the card is still up, then the bonus is paid once and the
    // control is spent.
    click("DoubleButton");
    ASSERT_TRUE(until([this] { return text("HouseAdCountdown") == "Reward earned"; }, 10.0));
    seconds(0.5);
    EXPECT_EQ(text("Berry"), "+12") << "the outcome waits for the close";
    click("HouseAdClose");
    settle();
    EXPECT_EQ(text("Berry"), "+24");
    EXPECT_FALSE(interactable("DoubleButton"));
    EXPECT_FALSE(clickable("DoubleButton"));
    seconds(1.0);
    settle();
    EXPECT_EQ(balance("BE"), 24);
    EXPECT_EQ(Player_Manager::m_Instance->m_Berry, 24);
}

TEST_F(ResultsTest, TheNextResultsOfferTheBonusAgain)
{
    startMatch();
    endMatch(250.0f);
    click("DoubleButton");
    watchAd();
    ASSERT_FALSE(interactable("DoubleButton"));
    startMatch("RetryButton");
    endMatch(320.0f);
    EXPECT_TRUE(interactable("DoubleButton"));
    EXPECT_EQ(text("Berry"), "+3");
    EXPECT_EQ(balance("BE"), 2 + 2 + 3);
}

TEST_F(ResultsTest, AScoreEqualToOrBelowTheStoredHighscoreLeavesItAlone)
{
    startMatch();
    endMatch(700.0f);
    ASSERT_TRUE(shown("HighscoreBadge"));
    ASSERT_EQ(statistic("Highscore"), 700);
    for (const float score : {700.0f, 699.0f})
    {
        startMatch("RetryButton");
        app_->platform().audio->clearHistory();
        endMatch(score);
        EXPECT_FALSE(shown("HighscoreBadge")) << score;
        EXPECT_EQ(played("highscore"), 0) << score;
        EXPECT_EQ(statistic("Highscore"), 700) << score;
        EXPECT_EQ(Player_Manager::m_Instance->m_HighScore, 700) << score;
        if (shown("RatingNotice"))
        {
            click("RatingCloseButton");
        }
    }
}

} // namespace
