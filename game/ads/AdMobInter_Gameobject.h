#pragma once
// An interstitial placement: created and loaded once when the component starts; f_ShowAd is bound to a scene
// control and shows it (once: nothing reloads it).
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace services::admob
{
class AdNetwork;
class FullScreenAd;
} // namespace services::admob

class AdMobInter_Gameobject : public engine::Behaviour<AdMobInter_Gameobject>
{
public:
    // The application's ad network, set by the scene builder.
    services::admob::AdNetwork* m_Network = nullptr;
    std::string m_AppID = "ca-app-pub-3940256099942544/1033173712";

    void start() override;

    void RequestInterstitial();
    void f_ShowAd();

private:
    std::shared_ptr<services::admob::FullScreenAd> interstitial;
};
