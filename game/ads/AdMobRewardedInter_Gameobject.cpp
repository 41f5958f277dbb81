/*
 * Keeps a rewarded advertisement on hand and carries its result from the network's handlers to the
 * frame update. The handlers record the result in m_SuccessWatchAds and m_Closed; update()
 * consumes m_Closed and f_CheckAd chooses which event to raise. A close or a failed load goes back
 * to f_LoadAds, which replaces the current advertisement. f_ShowAd relies on start() having
 * created the first one.
 */
#include "game/ads/AdMobRewardedInter_Gameobject.h"

#include "services/admob/AdNetwork.h"

AdMobRewardedInter_Gameobject::AdMobRewardedInter_Gameobject()
{
    t_Link->owner = this;
}

// The link is not copied, so the member initializer makes a new one; sharing it would redirect the
// original's handlers to the copy. The two flags and the advertisement also start from their
// defaults.
AdMobRewardedInter_Gameobject::AdMobRewardedInter_Gameobject(const AdMobRewardedInter_Gameobject& p_Other)
    : Behaviour(p_Other), m_Network(p_Other.m_Network), m_AdUnitID(p_Other.m_AdUnitID),
      m_OnCloseSuccess(p_Other.m_OnCloseSuccess), m_OnCloseFail(p_Other.m_OnCloseFail)
{
    t_Link->owner = this;
}

AdMobRewardedInter_Gameobject::~AdMobRewardedInter_Gameobject()
{
    std::shared_ptr<services::admob::RewardedAd> t_Ad;
    {
        std::lock_guard t_Guard(t_Link->lock);
        t_Link->owner = nullptr;
        // Moved out under the lock because f_LoadAds can replace this pointer from the network's
        // thread. It is null if start() never ran.
        t_Ad = std::move(rewardedAd);
    }
    if (t_Ad)
    {
        // Called with the lock released, so a handler still waiting for it can proceed, find the
        // owner null and return.
        t_Ad->unsubscribeAll();
    }
}

template <class... Args>
auto AdMobRewardedInter_Gameobject::f_Linked(void (AdMobRewardedInter_Gameobject::*p_Handler)(Args...))
{
    // The lambda shares ownership of the link, so the mutex stays valid even if the lambda
    // outlives the component.
    return [p_Link = t_Link, p_Handler](Args... p_Args)
    {
        std::lock_guard t_Guard(p_Link->lock);
        if (p_Link->owner != nullptr)
        {
            (p_Link->owner->*p_Handler)(p_Args...);
        }
    };
}

void AdMobRewardedInter_Gameobject::start()
{
    f_LoadAds();
}

void AdMobRewardedInter_Gameobject::update()
{
    // The flag is cleared and the outcome read under one lock, so a handler on the network's thread cannot
    // slip between them and change the outcome being reported.
    std::lock_guard t_Guard(t_Link->lock);
    if (m_Closed)
    {
        // Cleared before the listeners run: if one of them starts a load that fails at once, the
        // flag set by that failure survives for the next frame.
        m_Closed = false;
        f_CheckAd();
    }
}

void AdMobRewardedInter_Gameobject::f_LoadAds()
{
    std::shared_ptr<services::admob::RewardedAd> t_Ad = m_Network->createRewarded(m_AdUnitID);
    t_Ad->onLoaded(f_Linked(&AdMobRewardedInter_Gameobject::HandleRewardedAdLoaded));
    t_Ad->onFailedToLoad(f_Linked(&AdMobRewardedInter_Gameobject::HandleRewardedAdFailedToLoad));
    t_Ad->onOpening(f_Linked(&AdMobRewardedInter_Gameobject::HandleRewardedAdOpening));
    t_Ad->onFailedToShow(f_Linked(&AdMobRewardedInter_Gameobject::HandleRewardedAdFailedToShow));
    t_Ad->onUserEarnedReward(f_Linked(&AdMobRewardedInter_Gameobject::HandleUserEarnedReward));
    t_Ad->onClosed(f_Linked(&AdMobRewardedInter_Gameobject::HandleRewardedAdClosed));
    {
        std::lock_guard t_Guard(t_Link->lock);
        rewardedAd = t_Ad;
    }
    // Loading comes last, so an event raised immediately finds the handlers attached and
    // rewardedAd already set. When a handler calls this function, its wrapper still holds the lock
    // here.
    t_Ad->load();
}

void AdMobRewardedInter_Gameobject::f_ShowAd()
{
    std::shared_ptr<services::admob::RewardedAd> t_Ad;
    {
        std::lock_guard t_Guard(t_Link->lock);
        // Forgets the reward of an earlier showing; otherwise closing this one early would still
        // report success.
        m_SuccessWatchAds = false;
        // The local copy keeps the advertisement alive during show(), even if a handler replaces
        // rewardedAd meanwhile.
        t_Ad = rewardedAd;
    }
    t_Ad->show();
}

void AdMobRewardedInter_Gameobject::f_CheckAd()
{
    bool t_Success = false;
    {
        std::lock_guard t_Guard(t_Link->lock);
        // Copied so that the lock taken here is released before the listeners run; under update()
        // the outer lock remains held.
        t_Success = m_SuccessWatchAds;
    }
    if (t_Success)
    {
        m_OnCloseSuccess.invoke();
    }
    else
    {
        m_OnCloseFail.invoke();
    }
}

void AdMobRewardedInter_Gameobject::HandleRewardedAdLoaded() {}

void AdMobRewardedInter_Gameobject::HandleRewardedAdFailedToLoad(const services::admob::AdError&)
{
    {
        std::lock_guard t_Guard(t_Link->lock);
        // An outcome still waiting for the next frame is kept: the reload that a close starts can fail
        // before that frame, and the reward the player just earned must not be lost to it.
        if (!m_Closed)
        {
            m_SuccessWatchAds = false;
        }
        m_Closed = true;
    }
    f_LoadAds();
}

void AdMobRewardedInter_Gameobject::HandleRewardedAdOpening() {}

void AdMobRewardedInter_Gameobject::HandleRewardedAdFailedToShow(const services::admob::AdError&) {}

void AdMobRewardedInter_Gameobject::HandleUserEarnedReward(const services::admob::Reward&)
{
    std::lock_guard t_Guard(t_Link->lock);
    // Only marks the result; nothing is reported until m_Closed is set as well.
    m_SuccessWatchAds = true;
}

void AdMobRewardedInter_Gameobject::HandleRewardedAdClosed()
{
    f_LoadAds();
    std::lock_guard t_Guard(t_Link->lock);
    m_Closed = true;
}
