// The house ad network itself: its events come from its own thread in the order a real network sends them,
// loads fill as the seeded settings say, and the card follows the showing.
#include "services/admob/HouseAdNetwork.h"

#include "AdsFixture.h"

#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using services::admob::HouseAdNetwork;
using services::admob::HouseAdSettings;

// Records the events of one ad with the thread each arrived on.
struct EventLog
{
    // Every handler captures this, so the log must stay alive and in place for as long as the ad
    // can still raise events.
    void subscribe(services::admob::RewardedAd& ad)
    {
        ad.onLoaded([this] { add("loaded"); });
        ad.onFailedToLoad([this](const services::admob::AdError&) { add("failedToLoad"); });
        ad.onOpening([this] { add("opening"); });
        ad.onFailedToShow([this](const services::admob::AdError& e)
                          { add("failedToShow:" + std::to_string(e.code)); });
        ad.onUserEarnedReward([this](const services::admob::Reward& r) { add("reward:" + r.type); });
        ad.onClosed([this] { add("closed"); });
    }
    // Called on the thread that raises the event. Name and thread id are added under one lock, so
    // both lists keep the same length and order.
    void add(std::string name)
    {
        std::lock_guard lock(mutex);
        names.push_back(std::move(name));
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can compare it after the lock is released while further events
    // may still arrive.
    std::vector<std::string> snapshot()
    {
        std::lock_guard lock(mutex);
        return names;
    }

    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;
};

// Follows one rewarded ad from load to close with the 0.5 s card of quickSettings(). Time on the
// card moves only through advance(), so the countdown does not depend on how fast the test runs.
TEST(HouseAdNetwork, AWatchedRewardedAdRaisesItsEventsInOrderOffTheMainThread)
{
    HouseAdNetwork network(adstest::quickSettings());
    auto ad = network.createRewarded("unit");
    EventLog events;
    events.subscribe(*ad);
    ad->load();
    // The load is answered on another thread; showing before that answer would fail as not loaded.
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    ad->show();
    const auto shown = network.card();
    EXPECT_TRUE(shown.showing);
    EXPECT_TRUE(shown.rewarded);
    EXPECT_DOUBLE_EQ(shown.secondsLeft, 0.5);
    network.advance(0.3);
    // 0.5 - 0.3 leaves 0.2 s, compared with a tolerance because these decimals have no exact
    // binary form.
    EXPECT_NEAR(network.card().secondsLeft, 0.2, 1e-9);
    EXPECT_FALSE(network.card().rewardEarned);
    network.advance(0.3);
    EXPECT_TRUE(network.card().rewardEarned);
    // The second step brings the total to 0.6 s, past the 0.5 s needed. The exact comparison with
    // 0 shows that the countdown stops there instead of going to -0.1.
    EXPECT_EQ(network.card().secondsLeft, 0.0);
    network.close();
    EXPECT_FALSE(network.fullScreenShowing()) << "the card goes at once";
    // The card disappears within close(), but the closed event still has to arrive from the
    // network's thread.
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));

    EXPECT_EQ(events.snapshot(), (std::vector<std::string>{"loaded", "opening", "reward:Reward", "closed"}));
    // The list above has four events, so this loop checks four thread ids and cannot pass by being
    // empty.
    for (const auto id : events.threads)
    {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

// A reward needs the full time on a rewarded card. The first half closes too soon, and the second
// gives an interstitial more than enough time.
TEST(HouseAdNetwork, ClosingEarlyEarnsNothingAndAnInterstitialNeverDoes)
{
    HouseAdNetwork network(adstest::quickSettings());
    auto rewarded = network.createRewarded("unit");
    EventLog events;
    events.subscribe(*rewarded);
    rewarded->load();
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    rewarded->show();
    // 0.49 s is 0.01 s short of the 0.5 s the card asks for, so closing now must leave the reward
    // out of the event list.
    network.advance(0.49);
    network.close();
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(events.snapshot(), (std::vector<std::string>{"loaded", "opening", "closed"}));

    auto interstitial = network.createInterstitial("inter");
    interstitial->load();
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    interstitial->show();
    const auto card = network.card();
    EXPECT_TRUE(card.showing);
    EXPECT_FALSE(card.rewarded);
    // Twenty times the rewarded duration, so a missing reward is due to the kind of ad and not to
    // the time.
    network.advance(10.0);
    EXPECT_FALSE(network.card().rewardEarned);
    network.close();
    EXPECT_FALSE(network.fullScreenShowing());
}

// Covers three reasons for a failed show, told apart by the code in the event: 1 for an ad not
// loaded, 2 while another ad is on screen, and 4 for a failure drawn from showFailureRate.
TEST(HouseAdNetwork, ShowsThatCannotHappenFailToShow)
{
    auto settings = adstest::quickSettings();
    HouseAdNetwork network(settings);
    auto first = network.createRewarded("unit");
    auto second = network.createRewarded("unit");
    EventLog firstEvents;
    EventLog secondEvents;
    firstEvents.subscribe(*first);
    secondEvents.subscribe(*second);

    first->show(); // not loaded
    // The early show does not spoil the ad: it can still load and open afterwards, as the expected
    // order of events shows.
    first->load();
    second->load();
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    first->show();
    second->show(); // the first is on screen
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(firstEvents.snapshot(), (std::vector<std::string>{"failedToShow:1", "loaded", "opening"}));
    EXPECT_EQ(secondEvents.snapshot(), (std::vector<std::string>{"loaded", "failedToShow:2"}));

    // A rate of 1.0 makes every show fail, so this part needs no particular seed.
    settings.showFailureRate = 1.0;
    HouseAdNetwork failing(settings);
    auto ad = failing.createRewarded("unit");
    EventLog events;
    events.subscribe(*ad);
    ad->load();
    ASSERT_TRUE(failing.waitIdle(std::chrono::seconds(5)));
    ad->show();
    ASSERT_TRUE(failing.waitIdle(std::chrono::seconds(5)));
    EXPECT_FALSE(failing.fullScreenShowing());
    EXPECT_EQ(events.snapshot(), (std::vector<std::string>{"loaded", "failedToShow:4"}));
}

// Loads 40 ads at a fill rate of 0.5 and writes the results as a string, F for a fill and - for a
// failure, so that two runs can be compared at once.
TEST(HouseAdNetwork, FillFollowsTheSeededRate)
{
    const auto outcomes = [](std::uint64_t seed)
    {
        auto settings = adstest::quickSettings();
        settings.fillRate = 0.5;
        settings.seed = seed;
        // A new network for each call starts the seeded sequence from the beginning; sharing one
        // would make the second run continue where the first stopped.
        HouseAdNetwork network(settings);
        std::string filled;
        for (int i = 0; i < 40; ++i)
        {
            auto ad = network.createRewarded("unit-" + std::to_string(i));
            EventLog events;
            events.subscribe(*ad);
            ad->load();
            // Waiting after each load settles the ads one at a time, which keeps character i tied
            // to ad i and lets the log go out of scope without pending events.
            EXPECT_TRUE(network.waitIdle(std::chrono::seconds(5)));
            filled += events.snapshot().at(0) == "loaded" ? 'F' : '-';
        }
        return filled;
    };
    const std::string first = outcomes(11);
    EXPECT_EQ(first, outcomes(11)) << "the same seed replays";
    // Both outcomes must occur; otherwise a network that ignored the rate and always filled would
    // pass the replay check too.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

// With a fill rate of 0 every load fails, so the second load is certain to follow a failure and
// has to wait out the 80 ms retry delay.
TEST(HouseAdNetwork, PacesTheLoadAfterAFailure)
{
    auto settings = adstest::quickSettings();
    settings.fillRate = 0.0;
    settings.retryDelay = std::chrono::milliseconds(80);
    HouseAdNetwork network(settings);
    auto ad = network.createRewarded("unit");
    EventLog events;
    events.subscribe(*ad);
    ad->load();
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    ASSERT_EQ(events.snapshot().size(), 1u);
    // Taken just before the second load, so the full 80 ms must pass after this request, not
    // merely since the first failure.
    const auto retried = std::chrono::steady_clock::now();
    ad->load();
    ASSERT_TRUE(adstest::eventually([&] { return events.snapshot().size() == 2; }));
    EXPECT_GE(std::chrono::steady_clock::now() - retried, std::chrono::milliseconds(80));
}

// Each case starts from valid settings and changes a single field, so the exception can only come
// from that field.
TEST(HouseAdNetwork, RefusesSettingsOutOfRange)
{
    // Takes the change as a function and returns the altered settings, so each case fits in one
    // expression inside EXPECT_THROW.
    const auto with = [](auto change)
    {
        auto settings = adstest::quickSettings();
        change(settings);
        return settings;
    };
    EXPECT_THROW(HouseAdNetwork(with([](HouseAdSettings& s) { s.fillRate = 1.5; })), std::invalid_argument);
    EXPECT_THROW(HouseAdNetwork(with([](HouseAdSettings& s) { s.showFailureRate = -0.1; })),
                 std::invalid_argument);
    EXPECT_THROW(
        HouseAdNetwork(with([](HouseAdSettings& s) { s.loadDelay = std::chrono::milliseconds(-1); })),
        std::invalid_argument);
    EXPECT_THROW(HouseAdNetwork(with([](HouseAdSettings& s) { s.rewardedSeconds = -1.0; })),
                 std::invalid_argument);
}

// The completion callback writes from another thread, so the id is guarded by a mutex on both
// sides.
TEST(HouseAdNetwork, InitialisationCompletesOffTheMainThread)
{
    HouseAdNetwork network(adstest::quickSettings());
    std::mutex mutex;
    std::thread::id completedOn;
    network.initialize(
        [&]
        {
            std::lock_guard lock(mutex);
            completedOn = std::this_thread::get_id();
        });
    ASSERT_TRUE(network.waitIdle(std::chrono::seconds(5)));
    std::lock_guard lock(mutex);
    // A default id stands for no thread, so this check fails if the callback never ran; the next
    // one alone would pass in that case.
    EXPECT_NE(completedOn, std::thread::id());
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

} // namespace
