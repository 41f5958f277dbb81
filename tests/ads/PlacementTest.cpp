// The banner and interstitial placements, and the card view the house network is drawn with.
#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMobBanner_Gameobject.h"
#include "game/ads/AdMobInter_Gameobject.h"
#include "game/ads/AdMobRewardedInter_Gameobject.h"
#include "game/ads/HouseAdView.h"

#include <gtest/gtest.h>

namespace
{

using adstest::AdsFixture;

TEST(BannerPlacement, LoadsHiddenAtTheTopAndShowsOrHidesOnlyOnAChange)
{
    AdsFixture f;
    auto* banner = f.scene->createObject("Banner")->addComponent<AdMobBanner_Gameobject>();
    // The network is handed over before the scene is finished and the first frame runs, because
    // the load comes from the component itself and no test code asks for it.
    banner->m_Network = &f.network;
    f.scene->finishBuilding();
    EXPECT_EQ(AdMobBanner_Gameobject::m_Instance, banner);
    f.frame();
    f.settle();
    EXPECT_FALSE(f.network.card().bannerShowing) << "loaded and hidden at once";

    // Hiding a banner that was not shown must leave both the component's flag and the network's
    // card as they were.
    banner->f_HideBanner();
    EXPECT_FALSE(banner->m_Shown);
    EXPECT_FALSE(f.network.card().bannerShowing);

    // The second call repeats the first, so two shows in a row must end in the same state as one.
    // The card is then copied once and its fields are compared against that copy.
    banner->f_ShowBanner();
    banner->f_ShowBanner();
    const auto card = f.network.card();
    EXPECT_TRUE(banner->m_Shown);
    EXPECT_TRUE(card.bannerShowing);
    EXPECT_EQ(card.bannerSize.width, 320);
    EXPECT_EQ(card.bannerSize.height, 50);
    EXPECT_EQ(card.bannerPosition, services::admob::AdPosition::Top);

    banner->f_HideBanner();
    EXPECT_FALSE(banner->m_Shown);
    EXPECT_FALSE(f.network.card().bannerShowing);
    banner->f_HideBanner();
    EXPECT_FALSE(f.network.card().bannerShowing);
}

TEST(InterstitialPlacement, LoadsAtStartAndShowsACardWithoutReward)
{
    AdsFixture f;
    auto* inter = f.scene->createObject("Interstitial")->addComponent<AdMobInter_Gameobject>();
    inter->m_Network = &f.network;
    f.scene->finishBuilding();
    f.frame();
    f.settle();
    // The single load comes from the component's start, since the test does not call a load
    // method.
    EXPECT_EQ(f.network.loadsStarted(), 1);
    inter->f_ShowAd();
    EXPECT_TRUE(f.network.fullScreenShowing());
    EXPECT_FALSE(f.network.card().rewarded);
}

// A card as the scene builder lays it out: the card with its countdown label and close control, a banner
// strip, and the view on an object of its own.
struct ViewFixture : AdsFixture
{
    // The base fixture has already made the scene and the network when this body runs. All
    // references are wired before finishBuilding and the first frame, so the view and the
    // placement start with their parts in place, and settling lets the first load end before a
    // test shows it.
    ViewFixture()
    {
        card = scene->createObject("HouseAdCard");
        countdown = scene->createObject("HouseAdCountdown", card)->addComponent<engine::Label>();
        close = scene->createObject("HouseAdClose", card)->addComponent<engine::Button>();
        banner = scene->createObject("HouseAdBanner");
        view = scene->createObject("HouseAds")->addComponent<HouseAdView>();
        view->m_Network = &network;
        view->m_Card = card;
        view->m_Countdown = countdown;
        view->m_CloseButton = close;
        view->m_Banner = banner;
        ads = scene->createObject("Rewarded")->addComponent<AdMobRewardedInter_Gameobject>();
        ads->m_Network = &network;
        // The listeners capture this, so the fixture has to stay at one address while the
        // placement can still report.
        ads->m_OnCloseSuccess.addListener([this] { ++successes; });
        ads->m_OnCloseFail.addListener([this] { ++failures; });
        scene->finishBuilding();
        frame();
        settle();
    }

    // These are plain pointers into the scene, which keeps the objects; they are of no use once
    // the scene is gone.
    engine::GameObject* card = nullptr;
    engine::Label* countdown = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* banner = nullptr;
    HouseAdView* view = nullptr;
    AdMobRewardedInter_Gameobject* ads = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST(HouseAdView, CountsDownOnUnscaledTimeAndCloseAfterTheEndEarnsTheReward)
{
    ViewFixture f;
    EXPECT_FALSE(f.card->activeSelf());
    EXPECT_FALSE(f.banner->activeSelf());
    f.ads->f_ShowAd();
    f.scene->time().timeScale = 0.0f; // the game underneath is paused; the card still counts
    f.frame();
    EXPECT_TRUE(f.card->activeSelf());
    EXPECT_EQ(f.countdown->text, "Reward in 1");
    for (int i = 0; i < 30; ++i)
    {
        f.frame();
    }
    EXPECT_EQ(f.countdown->text, "Reward earned");
    // A refused click would make the checks below meaningless, so it ends the test. The card is
    // hidden within the click, but the outcome is counted a frame later.
    ASSERT_TRUE(f.close->click());
    EXPECT_FALSE(f.card->activeSelf());
    f.frame();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 0);
}

TEST(HouseAdView, CloseDuringTheCountdownClosesEarly)
{
    ViewFixture f;
    f.ads->f_ShowAd();
    // One frame brings the card up and leaves the countdown unfinished, so this close counts as a
    // failure.
    f.frame();
    ASSERT_TRUE(f.close->click());
    // No frame runs between the click and this check: the close reaches the network directly from
    // the button.
    EXPECT_FALSE(f.network.fullScreenShowing());
    f.frame();
    f.frame();
    EXPECT_EQ(f.successes, 0);
    EXPECT_EQ(f.failures, 1);
}

} // namespace
