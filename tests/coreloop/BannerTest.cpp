// The game-over banner's hand-off: the first banner of a match offers the continue for five seconds, a
// watched advertisement continues the match (and only the match: the results' bonus has its own placement),
// and the banner after a continue goes straight to the results. A full-screen advertisement holds the offer's
// timer however long it stays up; closed early it gives nothing and the offer runs on from where it stood.
#include "CoreLoopFixture.h"
#include "engine/ui/Image.h"

namespace
{

class BannerTest : public CoreLoopFixture
{
protected:
    // The hero falls; returns when the banner has handed over to the continue offer.
    void die()
    {
        hero().f_SetHP(0);
        ASSERT_TRUE(until([this] { return shown("GameOverUI"); }, 1.0));
        EXPECT_EQ(match().m_GameState, State::ENDGAME);
        ASSERT_TRUE(until([this] { return shown("ContinueMenu") || shown("ResultsUI"); }, 5.0));
    }

    float ring() const { return object("ContinueRing")->getComponent<engine::Image>()->fillAmount; }
    float secondsLeft() const { return 5.0f * (1.0f - ring()); }

    // Frame by frame until the offer has fewer than p_Frames frames left.
    void runOfferDownTo(float p_Frames)
    {
        ASSERT_TRUE(shown("ContinueMenu"));
        while (secondsLeft() > p_Frames / 60.0f)
        {
            frame();
        }
    }
};

TEST_F(BannerTest, TheFirstBannerOffersTheContinueAndTheOneAfterAContinueEndsTheMatch)
{
    startMatch();
    match().m_Score = 640.0f;
    die();
    ASSERT_TRUE(shown("ContinueMenu"));
    EXPECT_FALSE(shown("ResultsUI"));
    EXPECT_FALSE(match().m_ContinueChance);

    click("ContinueAcceptButton");
    watchAd();
    frame();
    ASSERT_EQ(match().m_GameState, State::GAME);
    EXPECT_FLOAT_EQ(hero().f_GetCurrentHealth(), hero().f_GetMaxHealth());
    EXPECT_FLOAT_EQ(match().m_Score, 640.0f);
    EXPECT_FALSE(shown("ContinueMenu"));
    EXPECT_EQ(balance("BE"), 0) << "the continue's advertisement pays no bonus";

    die();
    EXPECT_TRUE(shown("ResultsUI"));
    EXPECT_FALSE(shown("ContinueMenu"));
    settle();
    EXPECT_EQ(text("Score"), "640pt");
    EXPECT_EQ(balance("BE"), 6);
}

TEST_F(BannerTest, AnOfferLeftAloneRunsOutAfterFiveSecondsIntoTheResults)
{
    startMatch();
    die();
    ASSERT_TRUE(shown("ContinueMenu"));
    seconds(4.5);
    EXPECT_TRUE(shown("ContinueMenu"));
    EXPECT_FALSE(shown("ResultsUI"));
    seconds(0.6);
    EXPECT_FALSE(shown("ContinueMenu"));
    EXPECT_TRUE(shown("ResultsUI"));
}

TEST_F(BannerTest, AnAdvertisementUpHoldsTheOfferAndAnEarlyCloseGivesNothing)
{
    // An advertisement that runs six times as long as the offer.
    writeAds(R"({"loadDelayMs": 0, "rewardedSeconds": 30})");
    launch();
    startMatch();
    die();
    ASSERT_TRUE(shown("ContinueMenu"));
    seconds(1.0);
    click("ContinueAcceptButton");
    ASSERT_TRUE(until([this] { return shown("HouseAdCard"); }, 2.0));
    const float held = ring();
    ASSERT_GT(held, 0.0f);

    seconds(12.0);
    EXPECT_TRUE(shown("HouseAdCard"));
    EXPECT_TRUE(shown("ContinueMenu"));
    EXPECT_FALSE(shown("ResultsUI"));
    EXPECT_FLOAT_EQ(ring(), held);
    EXPECT_FLOAT_EQ(app_->scene()->time().timeScale, 0.0f);
    EXPECT_EQ(app_->state()["HouseAdNetwork"]["holdingGame"], true);

    click("HouseAdClose");
    settle();
    EXPECT_FLOAT_EQ(app_->scene()->time().timeScale, 1.0f);
    EXPECT_EQ(match().m_GameState, State::ENDGAME) << "an early close continues nothing";
    EXPECT_TRUE(shown("ContinueMenu"));
    // The offer runs on from where it stood: about four of its five seconds are left.
    seconds(3.0);
    EXPECT_TRUE(shown("ContinueMenu"));
    EXPECT_TRUE(until([this] { return shown("ResultsUI"); }, 2.0));
    EXPECT_FALSE(shown("ContinueMenu"));
}

TEST_F(BannerTest, AnAcceptWithLessThanAFrameLeftAfterItStillContinues)
{
    startMatch();
    die();
    runOfferDownTo(2.5f);
    click("ContinueAcceptButton");
    ASSERT_TRUE(shown("ContinueMenu"));
    ASSERT_LT(secondsLeft(), 1.0f / 60.0f);
    watchAd();
    EXPECT_EQ(match().m_GameState, State::GAME);
    EXPECT_FALSE(shown("ResultsUI"));
}

TEST_F(BannerTest, AnAcceptOnTheOffersLastFrameNeverContinuesAMatchThatHasEnded)
{
    startMatch();
    die();
    runOfferDownTo(1.5f);
    click("ContinueAcceptButton");
    ASSERT_TRUE(shown("ResultsUI")) << "the offer ran out in the frame of the accept";
    watchAd();
    frames(3);
    EXPECT_TRUE(shown("ResultsUI"));
    EXPECT_EQ(match().m_GameState, State::ENDGAME)
        << "the advertisement's success came after the match ended";
    EXPECT_FALSE(shown("GamePlayUI"));
}

} // namespace
