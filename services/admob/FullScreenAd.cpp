/*
 * Keeps a separate handler list for each event, all guarded by one mutex. Subscribing appends, so
 * a handler added twice runs twice, and the raise functions pass their list to raise(), which
 * calls the handlers on the calling thread.
 */
#include "services/admob/FullScreenAd.h"

namespace services::admob
{

void FullScreenAd::onLoaded(Handler handler)
{
    std::lock_guard lock(mutex_);
    loaded_.push_back(std::move(handler));
}

void FullScreenAd::onFailedToLoad(ErrorHandler handler)
{
    std::lock_guard lock(mutex_);
    failedToLoad_.push_back(std::move(handler));
}

void FullScreenAd::onOpening(Handler handler)
{
    std::lock_guard lock(mutex_);
    opening_.push_back(std::move(handler));
}

void FullScreenAd::onFailedToShow(ErrorHandler handler)
{
    std::lock_guard lock(mutex_);
    failedToShow_.push_back(std::move(handler));
}

void FullScreenAd::onClosed(Handler handler)
{
    std::lock_guard lock(mutex_);
    closed_.push_back(std::move(handler));
}

void FullScreenAd::subscribeReward(RewardHandler handler)
{
    std::lock_guard lock(mutex_);
    earnedReward_.push_back(std::move(handler));
}

void FullScreenAd::unsubscribeAll()
{
    std::lock_guard lock(mutex_);
    loaded_.clear();
    failedToLoad_.clear();
    opening_.clear();
    failedToShow_.clear();
    earnedReward_.clear();
    closed_.clear();
}

// The list comes in by reference and is read only under the lock. Handlers run from the copy,
// because the mutex is not recursive and a handler that subscribed would otherwise block on it.
// Changes made by a handler count from the next event. An empty std::function in the list would
// throw when called.
template <class H, class... Args>
void FullScreenAd::raise(const std::vector<H>& handlers, const Args&... args)
{
    std::vector<H> copy;
    {
        std::lock_guard lock(mutex_);
        copy = handlers;
    }
    for (const H& handler : copy)
    {
        handler(args...);
    }
}

void FullScreenAd::raiseLoaded()
{
    raise(loaded_);
}

void FullScreenAd::raiseFailedToLoad(const AdError& error)
{
    raise(failedToLoad_, error);
}

void FullScreenAd::raiseOpening()
{
    raise(opening_);
}

void FullScreenAd::raiseFailedToShow(const AdError& error)
{
    raise(failedToShow_, error);
}

void FullScreenAd::raiseUserEarnedReward(const Reward& reward)
{
    raise(earnedReward_, reward);
}

void FullScreenAd::raiseClosed()
{
    raise(closed_);
}

} // namespace services::admob
