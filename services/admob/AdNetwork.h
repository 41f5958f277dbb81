#pragma once
// The ad network as the game sees it: initialise once, then create ad objects for ad unit identifiers.
// Every callback and ad event may arrive on a thread other than the main loop. The network outlives the
// ad objects it makes.
#include "services/admob/AdSize.h"
#include "services/admob/BannerView.h"
#include "services/admob/FullScreenAd.h"
#include "services/admob/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>

namespace services::admob
{

class AdNetwork
{
public:
    virtual ~AdNetwork() = default;

    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<FullScreenAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
};

} // namespace services::admob
