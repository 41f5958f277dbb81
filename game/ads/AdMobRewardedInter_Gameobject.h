#pragma once
// The rewarded advertisement behind the continue offer and the 2x bonus. A bound control calls f_ShowAd; when
// the advertisement closes, the next frame reports one outcome: m_OnCloseSuccess if the viewer earned the
// reward, else m_OnCloseFail. A failed load reports a failure too and loads again at once.
//
// The ad network raises its events on its own thread, so the handlers only set flags and start loads; the
// outcome events, whose listeners change the game, are raised from update() on the main loop. The flags and
// the current advertisement are shared with that thread and kept under t_Lock.
#include "engine/core/Component.h"
#include "game/ads/c_Event.h"

#include <memory>
#include <mutex>
#include <string>

namespace services::admob
{
class AdNetwork;
class RewardedAd;
struct AdError;
struct Reward;
} // namespace services::admob

class AdMobRewardedInter_Gameobject : public engine::Behaviour<AdMobRewardedInter_Gameobject>
{
public:
    // The application's ad network, set by the scene builder.
    services::admob::AdNetwork* m_Network = nullptr;
    std::string m_AdUnitID = "ca-app-pub-3940256099942544/5224354917";
    c_Event m_OnCloseSuccess;
    c_Event m_OnCloseFail;

    AdMobRewardedInter_Gameobject() = default;
    // A copy has the settings and listeners, and its own advertisement once it starts.
    AdMobRewardedInter_Gameobject(const AdMobRewardedInter_Gameobject& p_Other);
    // Waits for a handler that is running on the network's thread, so none outlives the component.
    ~AdMobRewardedInter_Gameobject() override;

    void start() override;
    void update() override;

    void f_LoadAds();
    void f_ShowAd();
    void f_CheckAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const services::admob::AdError& p_Error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const services::admob::AdError& p_Error);
    void HandleUserEarnedReward(const services::admob::Reward& p_Reward);
    void HandleRewardedAdClosed();

private:
    std::shared_ptr<services::admob::RewardedAd> rewardedAd;
    bool m_SuccessWatchAds = false;
    bool m_Closed = false;
    // Recursive: the frame update holds it while it reports, and a listener may show the next advertisement.
    std::recursive_mutex t_Lock;
    bool t_Destroying = false;
};
