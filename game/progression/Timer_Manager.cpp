/*
 * Turns one server time answer into a local countdown and asks again when it runs out.
 * f_GetTimeServer sends the request, f_OnGetTimeSuccess places the next boundary on the device
 * clock and sets m_TrackTimer, and update counts down and spends that flag on the next request.
 * Fragment_Manager and PlayerStatistic_Manager must have their instances set before an answer
 * arrives.
 */
#include "game/progression/Timer_Manager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Platform.h"
#include "engine/ui/Label.h"
#include "game/backend/PlayFab_Error.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "services/playfab/Client.h"

Timer_Manager* Timer_Manager::m_Instance = nullptr;

void Timer_Manager::awake()
{
    m_Instance = this;
}

void Timer_Manager::update()
{
    const engine::TimeSpan remaining = m_NextTime - platform().clock->now();
    if (remaining.totalSeconds() <= 0.0)
    {
        // The flag lets one expiry send one request; without it each frame past the boundary would
        // send another until the answer came.
        if (m_TrackTimer)
        {
            f_GetTimeServer();
            m_TrackTimer = false;
        }
        return;
    }
    m_Span = remaining;
    const std::string text =
        engine::NumberFormat::triple(remaining.hours(), remaining.minutes(), remaining.seconds());
    for (engine::Label* label : {m_Timer1, m_Timer2})
    {
        if (label != nullptr)
        {
            label->text = text;
        }
    }
}

void Timer_Manager::f_GetTimeServer()
{
    m_Client->getTime(
        services::playfab::GetTimeRequest{},
        [this](const services::playfab::GetTimeResult& p_Result) { f_OnGetTimeSuccess(p_Result); },
        [](const services::playfab::PlayFabError& p_Error)
        { PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error); });
}

void Timer_Manager::f_OnGetTimeSuccess(const services::playfab::GetTimeResult& p_Result)
{
    const auto time = engine::DateTime::parseIso8601(p_Result.time);
    if (!time)
    {
        platform().log->error("server clock: the answer's time \"" + p_Result.time +
                              "\" is not a date-time; the "
                              "countdown keeps its last boundary");
        return;
    }
    m_Time = *time;
    const int hour = m_Time.hour();
    // Integer division: 14:20 gives slot 2, so the boundary is 6 * 3 = 18:00 and 3 h 40 min
    // remain.
    const int slot = hour / 6;
    engine::DateTime boundary;
    if (slot < 3)
    {
        boundary = m_Time.date().addHours(6.0 * (slot + 1));
    }
    else
    {
        // From 18:00 on, slot 3, the next boundary is midnight, taken as the date of the same time
        // tomorrow.
        t_Time = m_Time.addDays(1);
        boundary = t_Time.date();
    }
    const engine::DateTime now = platform().clock->now();
    m_NextTime = now + (boundary - m_Time);
    Fragment_Manager::m_Instance->m_DailyShopFrags = slot;
    m_Span = m_NextTime - now;
    PlayerStatistic_Manager::m_Instance->f_GetPlayerStatistic();
    m_TrackTimer = true;
}
