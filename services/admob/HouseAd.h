#pragma once
// The house network's full-screen ad: a rewarded ad, or an interstitial (one that never grants a reward).
// Its state belongs to the network and changes under the network's lock.
#include "services/admob/RewardedAd.h"

#include <memory>
#include <string>

namespace services::admob
{

class HouseAdNetwork;

class HouseAd : public RewardedAd, public std::enable_shared_from_this<HouseAd>
{
public:
    enum class State
    {
        Idle,
        Loading,
        Loaded,
        Failed,
        Showing,
        Closed
    };

    HouseAd(HouseAdNetwork& network, std::string adUnitId, bool rewarded);

    void load() override;
    void show() override;

private:
    friend class HouseAdNetwork;

    HouseAdNetwork& network_;
    const std::string adUnitId_;
    const bool rewarded_;
    State state_ = State::Idle;
};

} // namespace services::admob
