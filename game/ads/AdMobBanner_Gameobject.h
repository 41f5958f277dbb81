#pragma once
// The banner at the top of the screen. It is created, loaded and hidden once when the component starts, and
// shown once the player data has loaded; showing or hiding it twice in a row changes nothing.
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace services::admob
{
class AdNetwork;
class BannerView;
} // namespace services::admob

class AdMobBanner_Gameobject : public engine::Behaviour<AdMobBanner_Gameobject>
{
public:
    static AdMobBanner_Gameobject* m_Instance;

    // The application's ad network, set by the scene builder.
    services::admob::AdNetwork* m_Network = nullptr;
    std::string m_AppId = "ca-app-pub-3940256099942544/6300978111";
    bool m_Shown = false;

    void awake() override;
    void start() override;

    void RequestBanner();
    void f_ShowBanner();
    void f_HideBanner();

private:
    std::shared_ptr<services::admob::BannerView> bannerView;
};
