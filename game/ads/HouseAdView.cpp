/*
 * Mirrors the house ad network's current card and banner state into scene objects, once on waking
 * and then every frame after advancing the network's clock.
 */
#include "game/ads/HouseAdView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/admob/HouseAdNetwork.h"

#include <cmath>
#include <string>

void HouseAdView::awake()
{
    m_CloseButton->onClick.addListener([this] { f_Close(); });
    f_Refresh();
}

void HouseAdView::update()
{
    m_Network->advance(time().unscaledDeltaTime);
    f_Refresh();
}

void HouseAdView::f_Refresh()
{
    const services::admob::HouseAdCard t_Card = m_Network->card();
    f_SetActive(m_Card, t_Card.showing);
    f_SetActive(m_Banner, t_Card.bannerShowing);
    // The countdown label is left alone while the card is hidden.
    if (!t_Card.showing)
    {
        return;
    }
    if (!t_Card.rewarded)
    {
        m_Countdown->text.clear();
    }
    else if (t_Card.rewardEarned)
    {
        m_Countdown->text = "Reward earned";
    }
    else
    {
        // Rounded up, so 4.2 seconds left reads 5, and 0 does not appear while a fraction remains.
        m_Countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(t_Card.secondsLeft)));
    }
}

void HouseAdView::f_Close()
{
    m_Network->close();
    // Hides the card at once instead of at the next update.
    f_SetActive(m_Card, false);
}

void HouseAdView::f_SetActive(engine::GameObject* p_Object, bool p_Active)
{
    // Accepting null is what makes the banner optional; the comparison avoids a setActive call on
    // frames without a change.
    if (p_Object != nullptr && p_Object->activeSelf() != p_Active)
    {
        p_Object->setActive(p_Active);
    }
}
