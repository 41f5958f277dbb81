#pragma once
// The energy display: the balance, the countdown to the next point the backend's recharge adds
// ("{0:00}:{1:00}", minutes and seconds), a fresh balance read once that moment has come, and the play and
// retry buttons, which work only while at least one point is left. It keeps to one balance read at a time
// and, after a failed read, waits m_RetryDelay before asking again, so an unreachable backend is not flooded
// once per frame.
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine
{
class Button;
class Label;
} // namespace engine

namespace services::playfab
{
class Client;
struct VirtualCurrencyRechargeTime;
} // namespace services::playfab

class Energy_Manager : public engine::Behaviour<Energy_Manager>
{
public:
    static Energy_Manager* m_Instance;

    engine::Label* m_TimerText = nullptr;
    engine::Label* m_EnergyAmountText = nullptr;
    engine::DateTime m_NextFreeTicket;
    int m_EnergyAmount = 5;
    bool m_IsStamCapped = false;
    engine::Button* m_PlayButton = nullptr;
    engine::Button* m_RetryButton = nullptr;
    engine::TimeSpan m_RechargeTime;
    engine::TimeSpan m_RetryDelay = engine::TimeSpan::fromSeconds(5.0);
    // The backend client (its logged-in query), set by the scene builder.
    services::playfab::Client* m_Client = nullptr;

    void awake() override;
    void update() override;

    // p_RechargeDetail: the backend's recharge record for "EN", or null when the answer had none.
    void f_CheckEnergy(const services::playfab::VirtualCurrencyRechargeTime* p_RechargeDetail);
    void f_GetInventory();

private:
    // No balance read is on its way and the last failed one is at least m_RetryDelay ago.
    bool f_MayAskForBalance(engine::DateTime p_Now) const;
};
