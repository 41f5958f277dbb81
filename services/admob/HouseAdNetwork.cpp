/*
 * Plays the part of an ad network with one worker thread and a queue of jobs ordered by due time.
 * Calls from the game change state under a single mutex and post jobs; the worker runs each job
 * with the mutex released, so ad handlers may call back into the network. A full-screen ad goes
 * from Loading to Loaded or Failed, then to Showing and Closed, and one at most is on screen. The
 * game drives the countdown through advance() and ends the ad with close().
 */
#include "services/admob/HouseAdNetwork.h"

#include "services/admob/HouseAd.h"
#include "services/admob/HouseBanner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace services::admob
{

namespace
{

constexpr int kRateScale = 1'000'000;

const AdError kNotReady{1, "The ad has not loaded"};
const AdError kAnotherShowing{2, "Another ad is on screen"};
const AdError kNoFill{3, "No fill"};
const AdError kShowFailed{4, "The ad could not be shown"};

// NaN fails both comparisons, so it is refused too.
bool isRate(double rate)
{
    return rate >= 0.0 && rate <= 1.0;
}

// A rate of 0.25 becomes a threshold of 250,000 in 1,000,000. Rounding keeps a product that lands
// just under a whole number from losing one.
bool draw(engine::Random& random, double rate)
{
    return random.integer(kRateScale) < static_cast<int>(std::lround(rate * kRateScale));
}

HouseAdSettings checked(HouseAdSettings settings)
{
    if (!isRate(settings.fillRate) || !isRate(settings.showFailureRate))
    {
        throw std::invalid_argument("house ads: fill and show failure rates must lie between 0 and 1");
    }
    if (settings.loadDelay.count() < 0 || settings.retryDelay.count() < 0)
    {
        throw std::invalid_argument("house ads: load and retry delays must not be negative");
    }
    // Written as a negation so that NaN is refused as well; 0 is allowed and earns the reward as
    // soon as the ad shows.
    if (!(settings.rewardedSeconds >= 0.0))
    {
        throw std::invalid_argument("house ads: the rewarded countdown must not be negative");
    }
    return settings;
}

} // namespace

// Settings are checked before the worker starts, so a throw leaves no thread to join. Fill and
// show failure draw from separate generators, so showing ads does not shift the sequence of fills.
HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings)
    : settings_(checked(std::move(settings))), fillRandom_(settings_.seed), showRandom_(settings_.seed + 1)
{
    worker_ = std::thread([this] { run(); });
}

HouseAdNetwork::~HouseAdNetwork()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing the flag and
        // starting to wait. The join then lasts until a running job ends, so the network must not
        // be destroyed from one of its own callbacks.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void HouseAdNetwork::initialize(std::function<void()> done)
{
    std::lock_guard lock(mutex_);
    post(std::chrono::milliseconds(0),
         [done = std::move(done)]
         {
             if (done)
             {
                 done();
             }
         });
}

std::shared_ptr<BannerView> HouseAdNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position)
{
    auto banner = std::make_shared<HouseBanner>(*this, adUnitId, size, position);
    std::lock_guard lock(mutex_);
    // The network holds banners weakly and the caller owns them; entries of dropped banners are
    // cleared out here.
    std::erase_if(banners_, [](const std::weak_ptr<HouseBanner>& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<FullScreenAd> HouseAdNetwork::createInterstitial(const std::string& adUnitId)
{
    return std::make_shared<HouseAd>(*this, adUnitId, false);
}

std::shared_ptr<RewardedAd> HouseAdNetwork::createRewarded(const std::string& adUnitId)
{
    return std::make_shared<HouseAd>(*this, adUnitId, true);
}

void HouseAdNetwork::loadAd(const std::shared_ptr<HouseAd>& ad)
{
    std::lock_guard lock(mutex_);
    // A load in progress or an ad on screen makes this call a no-op; from the other states a new
    // load may start. The job shares ownership of the ad, which keeps it alive until its event is
    // raised.
    if (ad->state_ == HouseAd::State::Loading || ad->state_ == HouseAd::State::Showing)
    {
        return;
    }
    ad->state_ = HouseAd::State::Loading;
    ++loadsStarted_;
    post(nextLoadDelay(ad->adUnitId_),
         [this, ad]
         {
             bool filled = false;
             {
                 std::lock_guard jobLock(mutex_);
                 if (ad->state_ != HouseAd::State::Loading)
                 {
                     return;
                 }
                 filled = drawFill();
                 ad->state_ = filled ? HouseAd::State::Loaded : HouseAd::State::Failed;
                 lastLoadFailed_[ad->adUnitId_] = !filled;
             }
             // The lock is released by now, so a handler can call load() or show() at once without
             // blocking on the mutex.
             if (filled)
             {
                 ad->raiseLoaded();
             }
             else
             {
                 ad->raiseFailedToLoad(kNoFill);
             }
         });
}

void HouseAdNetwork::showAd(const std::shared_ptr<HouseAd>& ad)
{
    std::lock_guard lock(mutex_);
    const AdError* error = nullptr;
    // The order matters: the random draw is made only for a loaded ad with the screen free, so
    // refused calls use up no draws. A failed show leaves the state as it was, and a loaded ad can
    // be shown again.
    if (ad->state_ != HouseAd::State::Loaded)
    {
        error = &kNotReady;
    }
    else if (showing_)
    {
        error = &kAnotherShowing;
    }
    else if (draw(showRandom_, settings_.showFailureRate))
    {
        error = &kShowFailed;
    }
    if (error != nullptr)
    {
        post(std::chrono::milliseconds(0), [ad, failure = *error] { ad->raiseFailedToShow(failure); });
        return;
    }
    ad->state_ = HouseAd::State::Showing;
    showing_ = ad;
    rewardEarned_ = false;
    secondsLeft_ = ad->rewarded_ ? settings_.rewardedSeconds : 0.0;
    post(std::chrono::milliseconds(0), [ad] { ad->raiseOpening(); });
    // A countdown of zero pays out here without waiting for advance(), and the flag keeps
    // advance() from paying a second time.
    if (ad->rewarded_ && secondsLeft_ <= 0.0)
    {
        rewardEarned_ = true;
        post(std::chrono::milliseconds(0),
             [ad, reward = settings_.reward] { ad->raiseUserEarnedReward(reward); });
    }
}

// No event is raised for a banner; the result shows up in card(). A reload that gets no fill takes
// a loaded banner off the card.
void HouseAdNetwork::loadBanner(const std::shared_ptr<HouseBanner>& banner)
{
    std::lock_guard lock(mutex_);
    ++loadsStarted_;
    post(nextLoadDelay(banner->adUnitId_),
         [this, banner]
         {
             std::lock_guard jobLock(mutex_);
             banner->loaded_ = drawFill();
             lastLoadFailed_[banner->adUnitId_] = !banner->loaded_;
         });
}

void HouseAdNetwork::setBannerShown(HouseBanner& banner, bool shown)
{
    std::lock_guard lock(mutex_);
    banner.shown_ = shown;
}

void HouseAdNetwork::advance(double unscaledSeconds)
{
    std::lock_guard lock(mutex_);
    if (!(unscaledSeconds > 0.0) || !showing_ || !showing_->rewarded_ || rewardEarned_)
    {
        return;
    }
    // Clamping makes the exact comparison with zero reliable: 5 seconds in steps of 2 leave 3, 1
    // and 0, and the third step earns the reward.
    secondsLeft_ = std::max(0.0, secondsLeft_ - unscaledSeconds);
    if (secondsLeft_ == 0.0)
    {
        rewardEarned_ = true;
        post(std::chrono::milliseconds(0),
             [ad = showing_, reward = settings_.reward] { ad->raiseUserEarnedReward(reward); });
    }
}

HouseAdCard HouseAdNetwork::card() const
{
    std::lock_guard lock(mutex_);
    HouseAdCard card;
    if (showing_)
    {
        card.showing = true;
        card.rewarded = showing_->rewarded_;
        card.secondsLeft = secondsLeft_;
        card.rewardEarned = rewardEarned_;
    }
    // The first banner in creation order that is both shown and loaded wins; later ones are
    // ignored.
    for (const auto& weak : banners_)
    {
        const auto banner = weak.lock();
        if (banner && banner->shown_ && banner->loaded_)
        {
            card.bannerShowing = true;
            card.bannerSize = banner->size_;
            card.bannerPosition = banner->position_;
            break;
        }
    }
    return card;
}

bool HouseAdNetwork::fullScreenShowing() const
{
    std::lock_guard lock(mutex_);
    return showing_ != nullptr;
}

// Closing before the countdown ends forfeits the reward, since advance() does nothing without a
// showing ad. A closed ad must be loaded again before it can show.
void HouseAdNetwork::close()
{
    std::lock_guard lock(mutex_);
    if (!showing_)
    {
        return;
    }
    const std::shared_ptr<HouseAd> ad = std::move(showing_);
    showing_.reset();
    ad->state_ = HouseAd::State::Closed;
    secondsLeft_ = 0.0;
    rewardEarned_ = false;
    post(std::chrono::milliseconds(0), [ad] { ad->raiseClosed(); });
}

// Loads still waiting use the new rate too, as the fill is drawn when their job runs.
void HouseAdNetwork::setFillRate(double rate)
{
    std::lock_guard lock(mutex_);
    settings_.fillRate = std::clamp(rate, 0.0, 1.0);
}

int HouseAdNetwork::loadsStarted() const
{
    std::lock_guard lock(mutex_);
    return loadsStarted_;
}

// Jobs due in the future do not count, so this can return true while a delayed load is pending.
// False means the timeout passed first.
bool HouseAdNetwork::waitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return idleLocked(); });
}

bool HouseAdNetwork::drawFill()
{
    return draw(fillRandom_, settings_.fillRate);
}

// The failure is remembered by ad unit, so a new ad for the same unit also waits the longer of the
// two delays: 500 ms and 2000 ms give 2000. A filled load clears it.
std::chrono::milliseconds HouseAdNetwork::nextLoadDelay(const std::string& adUnitId) const
{
    const auto failed = lastLoadFailed_.find(adUnitId);
    if (failed != lastLoadFailed_.end() && failed->second)
    {
        return std::max(settings_.loadDelay, settings_.retryDelay);
    }
    return settings_.loadDelay;
}

// The caller holds the mutex. The worker is woken even if it is already waiting, because the new
// job may be due sooner.
void HouseAdNetwork::post(std::chrono::milliseconds delay, std::function<void()> job)
{
    jobs_.emplace(std::chrono::steady_clock::now() + delay, std::move(job));
    wake_.notify_one();
}

bool HouseAdNetwork::idleLocked() const
{
    return !running_ && (jobs_.empty() || jobs_.begin()->first > std::chrono::steady_clock::now());
}

void HouseAdNetwork::run()
{
    std::unique_lock lock(mutex_);
    // Each wait goes back to the top, since a wake may mean shutdown, an earlier job or nothing at
    // all.
    while (!stopping_)
    {
        if (jobs_.empty())
        {
            wake_.wait(lock);
            continue;
        }
        const SteadyTime due = jobs_.begin()->first;
        if (due > std::chrono::steady_clock::now())
        {
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> job = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        running_ = true;
        lock.unlock();
        job();
        // The job's captures (ads, callbacks) go before the lock is taken again.
        job = nullptr;
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    // Jobs left at shutdown are dropped, and their events are not raised.
    jobs_.clear();
}

} // namespace services::admob
