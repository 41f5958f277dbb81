/*
 * Loads one interstitial at start and shows it on request, so f_ShowAd must come after start().
 */
#include "game/ads/AdMobInter_Gameobject.h"

#include "services/admob/AdNetwork.h"

void AdMobInter_Gameobject::start()
{
    RequestInterstitial();
}

void AdMobInter_Gameobject::RequestInterstitial()
{
    interstitial = m_Network->createInterstitial(m_AppID);
    interstitial->load();
}

void AdMobInter_Gameobject::f_ShowAd()
{
    interstitial->show();
}
