/*
 * Creates one banner view at start and afterwards only toggles its visibility, with m_Shown
 * remembering the current state.
 */
#include "game/ads/AdMobBanner_Gameobject.h"

#include "services/admob/AdNetwork.h"

AdMobBanner_Gameobject* AdMobBanner_Gameobject::m_Instance = nullptr;

void AdMobBanner_Gameobject::awake()
{
    m_Instance = this;
}

void AdMobBanner_Gameobject::start()
{
    m_Network->initialize([] {});
    RequestBanner();
}

void AdMobBanner_Gameobject::RequestBanner()
{
    // The show and hide calls use this view without a null check, so they must come after start().
    bannerView =
        m_Network->createBanner(m_AppId, services::admob::AdSize::banner(), services::admob::AdPosition::Top);
    bannerView->load();
    // Hidden here to match m_Shown, which starts out false.
    bannerView->hide();
}

void AdMobBanner_Gameobject::f_ShowBanner()
{
    if (m_Shown)
    {
        return;
    }
    bannerView->show();
    m_Shown = true;
}

void AdMobBanner_Gameobject::f_HideBanner()
{
    if (!m_Shown)
    {
        return;
    }
    bannerView->hide();
    m_Shown = false;
}
