#pragma once
// What the house ad network has on screen right now, for the game to draw: the full-screen card (with the
// countdown of a rewarded ad) and the banner.
#include "services/admob/AdSize.h"

namespace services::admob
{

struct HouseAdCard
{
    bool showing = false;
    bool rewarded = false;
    // Seconds of the countdown still to run; 0 for an interstitial and once the reward is earned.
    double secondsLeft = 0.0;
    bool rewardEarned = false;

    bool bannerShowing = false;
    AdSize bannerSize;
    AdPosition bannerPosition = AdPosition::Top;
};

} // namespace services::admob
