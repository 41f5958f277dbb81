#pragma once
// A full-screen ad (an interstitial, or the base of a rewarded ad) made by an ad network for one ad unit.
// The network raises its events on a thread of its own, never on the game's main loop, so subscribers keep
// their handlers to setting flags. Handlers run in the order they were subscribed, with no lock of the ad
// held, so a handler may subscribe, unsubscribe or drop the ad. unsubscribeAll() stops later events from
// reaching the handlers; one already running on the network's thread still finishes, so a subscriber that
// goes away guards its handlers itself.
#include "services/admob/AdError.h"
#include "services/admob/Reward.h"

#include <functional>
#include <mutex>
#include <vector>

namespace services::admob
{

class FullScreenAd
{
public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(const AdError&)>;
    using RewardHandler = std::function<void(const Reward&)>;

    FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    virtual void load() = 0;
    virtual void show() = 0;

    void onLoaded(Handler handler);
    void onFailedToLoad(ErrorHandler handler);
    void onOpening(Handler handler);
    void onFailedToShow(ErrorHandler handler);
    void onClosed(Handler handler);
    void unsubscribeAll();

protected:
    // Reward subscription lives here so that one lock covers every event; RewardedAd makes it public.
    void subscribeReward(RewardHandler handler);

    // For the network's thread.
    void raiseLoaded();
    void raiseFailedToLoad(const AdError& error);
    void raiseOpening();
    void raiseFailedToShow(const AdError& error);
    void raiseUserEarnedReward(const Reward& reward);
    void raiseClosed();

private:
    template <class H, class... Args> void raise(const std::vector<H>& handlers, const Args&... args);

    std::mutex mutex_;
    std::vector<Handler> loaded_;
    std::vector<ErrorHandler> failedToLoad_;
    std::vector<Handler> opening_;
    std::vector<ErrorHandler> failedToShow_;
    std::vector<RewardHandler> earnedReward_;
    std::vector<Handler> closed_;
};

} // namespace services::admob
