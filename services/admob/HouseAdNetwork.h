#pragma once
// The local ad network: "house ads" that the game draws itself. A rewarded ad, once shown, is a full-screen
// card counting down rewardedSeconds of main-loop time; when the countdown ends the reward is earned, and
// the card's close control then closes it. Closing before the end grants nothing. An interstitial is a card
// that can be closed at once. Fill and show failures are drawn from the seeded settings.
//
// Like a real network it raises every event on its own worker thread. The main loop drives the card:
// advance() each frame with the unscaled frame time, card() to draw it, close() from its close control,
// and fullScreenShowing() to hold the game underneath still. A card's state changes at once on the calling
// thread; only the events wait for the worker. The network must outlive every ad object it made.
#include "engine/core/Random.h"
#include "services/admob/AdNetwork.h"
#include "services/admob/HouseAdCard.h"
#include "services/admob/HouseAdSettings.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services::admob
{

class HouseAd;
class HouseBanner;

class HouseAdNetwork : public AdNetwork
{
public:
    // Throws std::invalid_argument for a rate outside 0..1, a negative delay or countdown.
    explicit HouseAdNetwork(HouseAdSettings settings);
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;
    ~HouseAdNetwork() override;

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

    // Main loop.
    void advance(double unscaledSeconds);
    HouseAdCard card() const;
    bool fullScreenShowing() const;
    // The card's close control: ends the showing, with the reward only if the countdown has run out.
    void close();

    // Changes the share of loads that fill from the next load on (0 to 1, clamped).
    void setFillRate(double rate);
    // Loads started since construction, for diagnostics and the automation channel.
    int loadsStarted() const;
    // Waits until the worker has nothing to do that is due now; false if the time ran out first.
    bool waitIdle(std::chrono::milliseconds timeout);

private:
    friend class HouseAd;
    friend class HouseBanner;
    using SteadyTime = std::chrono::steady_clock::time_point;

    void loadAd(const std::shared_ptr<HouseAd>& ad);
    void showAd(const std::shared_ptr<HouseAd>& ad);
    void loadBanner(const std::shared_ptr<HouseBanner>& banner);
    void setBannerShown(HouseBanner& banner, bool shown);

    // Both under mutex_.
    bool drawFill();
    std::chrono::milliseconds nextLoadDelay(const std::string& adUnitId) const;
    void post(std::chrono::milliseconds delay, std::function<void()> job);
    bool idleLocked() const;
    void run();

    HouseAdSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<SteadyTime, std::function<void()>> jobs_;
    bool running_ = false;
    bool stopping_ = false;

    engine::Random fillRandom_;
    engine::Random showRandom_;
    std::map<std::string, bool> lastLoadFailed_;
    int loadsStarted_ = 0;

    std::shared_ptr<HouseAd> showing_;
    double secondsLeft_ = 0.0;
    bool rewardEarned_ = false;
    std::vector<std::weak_ptr<HouseBanner>> banners_;

    std::thread worker_;
};

} // namespace services::admob
