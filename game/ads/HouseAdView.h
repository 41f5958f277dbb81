#pragma once
// Draws what the house ad network has on screen: the full-screen card while an advertisement shows, with the
// countdown of a rewarded one, and the banner strip while the banner shows. The card's close control closes
// the advertisement (early, without the reward, while the countdown runs). The countdown runs on unscaled
// time, so it keeps going while the game underneath is paused. The scene builder places the card (the
// "ui_house_ad_card" sprite, above every other canvas, catching the pointer) and sets the fields; the view
// itself sits on an object outside the card, since it hides and shows the card. The banner strip is optional.
#include "engine/core/Component.h"

namespace engine
{
class Button;
class GameObject;
class Label;
} // namespace engine

namespace services::admob
{
class HouseAdNetwork;
} // namespace services::admob

class HouseAdView : public engine::Behaviour<HouseAdView>
{
public:
    // The application's house ad network.
    services::admob::HouseAdNetwork* m_Network = nullptr;
    engine::GameObject* m_Card = nullptr;
    engine::Label* m_Countdown = nullptr;
    engine::Button* m_CloseButton = nullptr;
    engine::GameObject* m_Banner = nullptr;

    void awake() override;
    void update() override;

    // The close control's operation.
    void f_Close();

private:
    void f_Refresh();
    void f_SetActive(engine::GameObject* p_Object, bool p_Active);
};
