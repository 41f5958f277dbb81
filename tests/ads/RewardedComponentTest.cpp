// The rewarded placement as the continue offer and the 2x bonus use it: one outcome per close, reported on
// the frame after the close, and failures for failed loads.
#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdMobRewardedInter_Gameobject.h"

#include <gtest/gtest.h>

namespace
{

using adstest::AdsFixture;

struct RewardedFixture : AdsFixture
{
    // The default suits tests that need a quick, filled load. Tests of failed or slow loads change
    // a copy of the quick settings and pass it in, because the first load already runs inside this
    // constructor.
    explicit RewardedFixture(services::admob::HouseAdSettings settings = adstest::quickSettings())
        : AdsFixture(settings)
    {
        ads = scene->createObject("Rewarded")->addComponent<AdMobRewardedInter_Gameobject>();
        ads->m_Network = &network;
        ads->m_OnCloseSuccess.addListener([this] { ++successes; });
        ads->m_OnCloseFail.addListener([this] { ++failures; });
        scene->finishBuilding();
        frame(); // start: the first load
        settle();
    }

    // Shows the loaded advertisement and lets the card come up.
    void show()
    {
        ads->f_ShowAd();
        settle();
        // A fatal assertion in a helper returns from the helper alone, so the calling test carries
        // on after a failure here.
        ASSERT_TRUE(network.fullScreenShowing());
    }

    AdMobRewardedInter_Gameobject* ads = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST(RewardedComponent, WatchingToTheEndReportsSuccessOnceOnTheFrameAfterTheClose)
{
    RewardedFixture f;
    f.show();
    // 0.6 s is past the point where the reward is earned, while the 0.2 s used for the early close
    // is short of it.
    f.network.advance(0.6);
    f.settle();
    EXPECT_TRUE(f.network.card().rewardEarned);
    f.frame();
    EXPECT_EQ(f.successes, 0) << "no outcome before the close";

    f.network.close();
    f.settle();
    EXPECT_EQ(f.successes, 0) << "the handlers on the network's thread only set flags";
    f.frame();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 0);
    // Further frames show that the outcome is cleared once reported and does not repeat.
    for (int i = 0; i < 5; ++i)
    {
        f.frame();
    }
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 0);
    // One load came from the start and the other from the close.
    EXPECT_EQ(f.network.loadsStarted(), 2) << "the close starts the next load";
}

TEST(RewardedComponent, ClosingEarlyReportsFailureOnce)
{
    RewardedFixture f;
    f.show();
    f.network.advance(0.2);
    f.network.close();
    // The first frame can report the failure; the others would raise the count again if it were
    // not cleared.
    f.frame();
    f.frame();
    f.frame();
    EXPECT_EQ(f.successes, 0);
    EXPECT_EQ(f.failures, 1);
}

TEST(RewardedComponent, EachShowingReportsItsOwnOutcome)
{
    RewardedFixture f;
    f.show();
    f.network.advance(1.0);
    f.network.close();
    f.frame();
    // The close has started a reload, and it must finish before show() can bring up a second card.
    f.settle();
    f.show(); // the reloaded advertisement
    // No time is advanced in the second showing, so it earns nothing. A reward flag left from the
    // first would turn this into a second success.
    f.network.close();
    f.frame();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 1) << "the reward of the first showing does not carry over";
}

TEST(RewardedComponent, AFailedLoadReportsFailureOnceAndLoadsAgain)
{
    auto settings = adstest::quickSettings();
    // With a fill rate of 0 no load is filled, so the first one, begun in the fixture's
    // constructor, has to fail.
    settings.fillRate = 0.0;
    settings.loadDelay = std::chrono::milliseconds(20);
    RewardedFixture f(settings);
    // The failure arrives on the network's thread after the delay, so the test polls. A count of 2
    // means the first load has failed and its replacement has begun.
    ASSERT_TRUE(adstest::eventually([&] { return f.network.loadsStarted() == 2; }))
        << "a new load starts at once";
    EXPECT_EQ(f.failures, 0) << "reported on a frame, not by the handler";
    f.frame();
    EXPECT_EQ(f.failures, 1);
    EXPECT_EQ(f.successes, 0);
    f.frame();
    EXPECT_EQ(f.failures, 1) << "the next load is paced by the network and has not failed yet";
}

TEST(RewardedComponent, AFailedLoadAfterASuccessReportsFailure)
{
    RewardedFixture f;
    f.show();
    f.network.advance(1.0);
    f.network.close();
    f.frame();
    ASSERT_EQ(f.successes, 1);

    // The rate drops after the success was reported, so the earlier outcome is already used up and
    // the failure of this load must be counted by itself.
    f.network.setFillRate(0.0);
    f.ads->f_LoadAds();
    f.frame();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 1);
}

TEST(RewardedComponent, ARewardIsNotLostToAReloadThatFailsBeforeTheNextFrame)
{
    RewardedFixture f;
    f.show();
    f.network.advance(1.0);
    // The rate has to be 0 before the close, because the close itself starts the reload. Success
    // and failure are then both waiting at the same frame, and the earned reward wins.
    f.network.setFillRate(0.0);
    f.network.close();
    f.settle(); // closed, the reload and its failure all happen before the frame
    f.frame();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 0);
}

TEST(RewardedComponent, AnAdvertisementThatCannotShowReportsNothing)
{
    auto settings = adstest::quickSettings();
    // A one-minute delay keeps the advertisement unloaded for the whole test, so the show request
    // finds nothing to present.
    settings.loadDelay = std::chrono::milliseconds(60000);
    RewardedFixture f(settings);
    f.ads->f_ShowAd();
    for (int i = 0; i < 5; ++i)
    {
        f.frame();
    }
    EXPECT_FALSE(f.network.fullScreenShowing());
    EXPECT_EQ(f.successes + f.failures, 0);
}

TEST(RewardedComponent, GoesAwayWhileItsLoadIsStillRunning)
{
    auto settings = adstest::quickSettings();
    settings.loadDelay = std::chrono::milliseconds(30);
    // The plain fixture is used so that the test decides when the scene is stepped and when it is
    // destroyed.
    AdsFixture f(settings);
    auto* ads = f.scene->createObject("Rewarded")->addComponent<AdMobRewardedInter_Gameobject>();
    ads->m_Network = &f.network;
    f.scene->finishBuilding();
    f.scene->step(1.0f / 60.0f);
    // The component goes with its scene while the 30 ms load is pending. The 60 ms sleep then lets
    // the load end with its requester gone, and the network must still become idle.
    f.scene.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_TRUE(f.network.waitIdle(std::chrono::seconds(5)));
}

} // namespace
