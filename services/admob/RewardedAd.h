#pragma once
// A full-screen ad that grants a reward when the viewer watches it to the end: the user-earned-reward event
// comes before the closed event of the same showing, and a showing closed early has no reward event.
#include "services/admob/FullScreenAd.h"

namespace services::admob
{

class RewardedAd : public FullScreenAd
{
public:
    void onUserEarnedReward(RewardHandler handler) { subscribeReward(std::move(handler)); }
};

} // namespace services::admob
