/*
 * Keeps the energy countdown, labels and buttons in step with the balance. When the countdown runs
 * out, update asks CurrencyManager_Manager for a fresh balance instead of adding a point locally.
 * f_CheckEnergy takes the recharge record and either sets the next recharge moment or marks the
 * balance as capped, which stops the countdown in update.
 */
#include "game/progression/Energy_Manager.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "services/playfab/Client.h"

#include <string>

Energy_Manager* Energy_Manager::m_Instance = nullptr;

void Energy_Manager::awake()
{
    m_Instance = this;
}

void Energy_Manager::update()
{
    const engine::DateTime now = platform().clock->now();
    if (m_Client->isLoggedIn() && !m_IsStamCapped)
    {
        const engine::TimeSpan remaining = m_NextFreeTicket - now;
        if (remaining.totalSeconds() <= 0.0)
        {
            // This branch is reached every frame until f_CheckEnergy sets a later moment or the
            // cap, so the gate keeps it from sending a read per frame.
            if (f_MayAskForBalance(now))
            {
                f_GetInventory();
            }
        }
        else
        {
            m_RechargeTime = remaining;
            if (m_TimerText != nullptr)
            {
                m_TimerText->text = engine::NumberFormat::pair(remaining.minutes(), remaining.seconds());
            }
        }
    }
    const bool playable = m_EnergyAmount >= 1;
    for (engine::Button* button : {m_PlayButton, m_RetryButton})
    {
        if (button != nullptr && button->interactable != playable)
        {
            button->interactable = playable;
        }
    }
    if (m_TimerText != nullptr && m_TimerText->gameObject()->activeSelf() != (m_EnergyAmount < 5))
    {
        m_TimerText->gameObject()->setActive(m_EnergyAmount < 5);
    }
    if (m_EnergyAmountText != nullptr)
    {
        m_EnergyAmountText->text = std::to_string(m_EnergyAmount);
    }
}

void Energy_Manager::f_CheckEnergy(const services::playfab::VirtualCurrencyRechargeTime* p_RechargeDetail)
{
    if (p_RechargeDetail == nullptr)
    {
        return;
    }
    // m_EnergyAmount must already hold the new balance here, since it is compared with the
    // record's maximum.
    if (m_EnergyAmount >= p_RechargeDetail->rechargeMax)
    {
        m_IsStamCapped = true;
        return;
    }
    const engine::DateTime now = platform().clock->now();
    m_IsStamCapped = false;
    // The wait is stored as a moment, not a duration: given 90 seconds, update works out what is
    // left from the clock each frame.
    m_NextFreeTicket = now.addSeconds(p_RechargeDetail->secondsToRecharge);
    m_RechargeTime = m_NextFreeTicket - now;
}

void Energy_Manager::f_GetInventory()
{
    CurrencyManager_Manager::m_Instance->f_GetCurrency();
}

bool Energy_Manager::f_MayAskForBalance(engine::DateTime p_Now) const
{
    const CurrencyManager_Manager& currency = *CurrencyManager_Manager::m_Instance;
    if (currency.m_ReadsInFlight > 0)
    {
        return false;
    }
    // A default DateTime means no failure is recorded, so there is nothing to wait for.
    return currency.m_LastReadFailure == engine::DateTime() ||
           p_Now - currency.m_LastReadFailure >= m_RetryDelay;
}
