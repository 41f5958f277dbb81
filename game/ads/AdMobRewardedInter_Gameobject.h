#pragma once
// The rewarded advertisement behind the continue offer and the 2x bonus. A bound control calls f_ShowAd; when
// the advertisement closes, the next frame reports one outcome: m_OnCloseSuccess if the viewer earned the
// reward, else m_OnCloseFail. A failed load reports a failure too and loads again at once.
//
// The ad network raises its events on its own thread, so the handlers only set flags and start loads; the
// outcome events, whose listeners change the game, are raised from update() on the main loop. The flags and
// the current advertisement are shared with that thread and kept under the link's lock; the handlers reach
// the component only through the link, which the destructor cuts, so none runs into a component that is gone.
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

    AdMobRewardedInter_Gameobject();
    // A copy has the settings and listeners, and its own advertisement once it starts.
    AdMobRewardedInter_Gameobject(const AdMobRewardedInter_Gameobject& p_Other);
    // Waits for a handler that is running on the network's thread and cuts the link.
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
    // What the handlers hold instead of the component. Recursive: the frame update holds the lock while it
    // reports, and a listener may show or load the next advertisement.
    struct Link
    {
        std::recursive_mutex lock;
        AdMobRewardedInter_Gameobject* owner = nullptr;
    };

    // Wraps a handler so that it runs under the link's lock, and not at all once the component is gone.
    template <class... Args> auto f_Linked(void (AdMobRewardedInter_Gameobject::*p_Handler)(Args...));

    std::shared_ptr<services::admob::RewardedAd> rewardedAd;
    bool m_SuccessWatchAds = false;
    bool m_Closed = false;
    std::shared_ptr<Link> t_Link = std::make_shared<Link>();
};
