#pragma once
// The six-hour server clock: reads the backend's time, finds the next boundary (06:00, 12:00, 18:00 or
// midnight of the backend's date), sets the daily shop's tier by the slot, reloads the statistics (the
// backend resets the daily ones at the boundaries), and counts down on the device clock in two labels
// ("{00:00}:{01:00}:{02:00}"), reading the clock once more when the boundary has passed. Only the distance to
// the boundary, measured on the backend's clock, is carried to the device clock, so a device clock that is
// off does not move the countdown.
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine
{
class Label;
}

namespace services::playfab
{
class Client;
struct GetTimeResult;
} // namespace services::playfab

class Timer_Manager : public engine::Behaviour<Timer_Manager>
{
public:
    static Timer_Manager* m_Instance;

    engine::DateTime m_Time;
    engine::TimeSpan m_Span;
    engine::Label* m_Timer1 = nullptr;
    engine::Label* m_Timer2 = nullptr;
    bool m_TrackTimer = false;
    engine::DateTime m_NextTime;
    engine::DateTime t_Time;
    // The backend client, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;

    void awake() override;
    void update() override;

    void f_GetTimeServer();
    void f_OnGetTimeSuccess(const services::playfab::GetTimeResult& p_Result);
};
