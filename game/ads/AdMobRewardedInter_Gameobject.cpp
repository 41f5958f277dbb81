#include "game/ads/AdMobRewardedInter_Gameobject.h"

#include "services/admob/AdNetwork.h"

AdMobRewardedInter_Gameobject::AdMobRewardedInter_Gameobject(const AdMobRewardedInter_Gameobject& p_Other)
    : Behaviour(p_Other), m_Network(p_Other.m_Network), m_AdUnitID(p_Other.m_AdUnitID),
      m_OnCloseSuccess(p_Other.m_OnCloseSuccess), m_OnCloseFail(p_Other.m_OnCloseFail)
{
}

AdMobRewardedInter_Gameobject::~AdMobRewardedInter_Gameobject()
{
    std::shared_ptr<services::admob::RewardedAd> t_Ad;
    {
        std::lock_guard t_Guard(t_Lock);
        t_Destroying = true;
        t_Ad = std::move(rewardedAd);
    }
    if (t_Ad)
    {
        t_Ad->unsubscribeAll();
    }
}

void AdMobRewardedInter_Gameobject::start()
{
    f_LoadAds();
}

void AdMobRewardedInter_Gameobject::update()
{
    // The flag is cleared and the outcome read under one lock, so a handler on the network's thread cannot
    // slip between them and change the outcome being reported.
    std::lock_guard t_Guard(t_Lock);
    if (m_Closed)
    {
        m_Closed = false;
        f_CheckAd();
    }
}

void AdMobRewardedInter_Gameobject::f_LoadAds()
{
    std::lock_guard t_Guard(t_Lock);
    if (t_Destroying)
    {
        return;
    }
    rewardedAd = m_Network->createRewarded(m_AdUnitID);
    rewardedAd->onLoaded([this] { HandleRewardedAdLoaded(); });
    rewardedAd->onFailedToLoad([this](const services::admob::AdError& p_Error)
                               { HandleRewardedAdFailedToLoad(p_Error); });
    rewardedAd->onOpening([this] { HandleRewardedAdOpening(); });
    rewardedAd->onFailedToShow([this](const services::admob::AdError& p_Error)
                               { HandleRewardedAdFailedToShow(p_Error); });
    rewardedAd->onUserEarnedReward([this](const services::admob::Reward& p_Reward)
                                   { HandleUserEarnedReward(p_Reward); });
    rewardedAd->onClosed([this] { HandleRewardedAdClosed(); });
    rewardedAd->load();
}

void AdMobRewardedInter_Gameobject::f_ShowAd()
{
    std::shared_ptr<services::admob::RewardedAd> t_Ad;
    {
        std::lock_guard t_Guard(t_Lock);
        m_SuccessWatchAds = false;
        t_Ad = rewardedAd;
    }
    t_Ad->show();
}

void AdMobRewardedInter_Gameobject::f_CheckAd()
{
    bool t_Success = false;
    {
        std::lock_guard t_Guard(t_Lock);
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
        std::lock_guard t_Guard(t_Lock);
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
    std::lock_guard t_Guard(t_Lock);
    m_SuccessWatchAds = true;
}

void AdMobRewardedInter_Gameobject::HandleRewardedAdClosed()
{
    f_LoadAds();
    std::lock_guard t_Guard(t_Lock);
    m_Closed = true;
}
