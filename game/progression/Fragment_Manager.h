#pragma once
// The fragment screen's controller. This build holds what the backend loads write into it: the four fragment
// balances (from the currency read), the gacha tickets and the daily offer flags (from the statistics load),
// and the daily shop's tier (from the server clock), and the gacha draw that the fifth daily mission's claim
// grants for free. The screen itself comes with the shop screens.
#include "engine/core/Component.h"

class Fragment_Manager : public engine::Behaviour<Fragment_Manager>
{
public:
    static Fragment_Manager* m_Instance;

    int m_BeginnerFragment = 0;
    int m_MediocoreFragment = 0;
    int m_AdvanceFragment = 0;
    int m_MasterFragment = 0;
    int m_GachaTicket = 5;
    bool m_DailyShopAvailable = true;
    bool m_DailyBoxAvailable = false;
    // The tier the daily shop offers, 0 to 3, by the six-hour slot of the server clock.
    int m_DailyShopFrags = 0;
    // Gacha chances in percent; beginner takes what the other three leave.
    float m_BeginnerPercentage = 70.0f;
    float m_MediocorePercentage = 25.0f;
    float m_AdvancePercentage = 10.0f;
    float m_MasterPercentage = 5.0f;

    // The last random draw, and the draw's thresholds (fixed when the component starts).
    float t_RandomIndex = 0.0f;
    float t_MediocorePercentage = 0.0f;
    float t_AdvancePercentage = 0.0f;

    void awake() override;
    void start() override;

    // Draws one fragment (master, advance, mediocre or beginner by the thresholds), adds it on the backend
    // and shows it in the reward popup.
    void f_CalculateGacha();
};
