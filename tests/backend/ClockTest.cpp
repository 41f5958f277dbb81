// The six-hour server clock through the real client, with the service's clock pinned: the slot and the
// boundary on the backend's calendar, the countdown on the device clock, one new read at the boundary.
#include "BackendFixture.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/Timer_Manager.h"

#include <chrono>

namespace
{
// Each test pins the service's clock to a calendar moment, runs frames until the game settles,
// then reads the slot from Fragment_Manager and the boundary and countdown from Timer_Manager. The
// pin has to follow launch(), which creates the services, and precede settle(), whose frames fetch
// the time. at() builds the pinned moment from calendar fields by way of microseconds since the
// Unix epoch.
std::chrono::system_clock::time_point at(int p_Year, int p_Month, int p_Day, int p_Hour, int p_Minute,
                                         int p_Second)
{
    const engine::DateTime moment =
        engine::DateTime::fromCalendar(p_Year, p_Month, p_Day, p_Hour, p_Minute, p_Second);
    return std::chrono::system_clock::time_point(std::chrono::microseconds(moment.unixMicroseconds()));
}
} // namespace

class ClockTest : public BackendFixture
{
protected:
    void startAt(std::chrono::system_clock::time_point p_Backend)
    {
        launch();
        services_->f_ServiceClock().pin(p_Backend);
        settle();
    }
};

TEST_F(ClockTest, LateEveningOnTheLastDayOfAMonthCountsToTheNextMonthsMidnight)
{
    startAt(at(2026, 1, 31, 23, 30, 0));
    const Timer_Manager& timer = *Timer_Manager::m_Instance;
    // Slots are six hours long and count from zero, so 23:30 falls in slot 3, which ends at
    // midnight.
    EXPECT_EQ(Fragment_Manager::m_Instance->m_DailyShopFrags, 3);
    EXPECT_EQ(timer.m_Time, engine::DateTime::fromCalendar(2026, 1, 31, 23, 30, 0));
    EXPECT_EQ(timer.t_Time.date(), engine::DateTime::fromCalendar(2026, 2, 1));
    EXPECT_NEAR(timer.m_Span.totalSeconds(), 1800.0, 1.0);
    EXPECT_TRUE(timer.m_TrackTimer);
}

TEST_F(ClockTest, SlotsByTheBackendHour)
{
    struct Case
    {
        int hour, minute;
        int slot;
        double secondsLeft;
    };
    // The slot is the hour divided by 6, rounded down. 11:59 is slot 1 with 60 s left, while 12:00
    // sharp already opens slot 2 with its full six hours.
    for (const Case c : {Case{0, 0, 0, 6 * 3600.0}, Case{11, 59, 1, 60.0}, Case{12, 0, 2, 6 * 3600.0},
                         Case{17, 30, 2, 1800.0}, Case{18, 0, 3, 6 * 3600.0}})
    {
        launch();
        services_->f_ServiceClock().pin(at(2026, 3, 10, c.hour, c.minute, 0));
        settle();
        // The managers are looked up again in each pass because launch() replaces the application
        // they belong to.
        EXPECT_EQ(Fragment_Manager::m_Instance->m_DailyShopFrags, c.slot) << c.hour;
        EXPECT_NEAR(Timer_Manager::m_Instance->m_Span.totalSeconds(), c.secondsLeft, 1.0) << c.hour;
    }
}

TEST_F(ClockTest, TheBoundaryReadsTheClockOnceAndMovesToTheNextSlot)
{
    startAt(at(2026, 5, 1, 5, 59, 59));
    const Timer_Manager& timer = *Timer_Manager::m_Instance;
    EXPECT_EQ(Fragment_Manager::m_Instance->m_DailyShopFrags, 0);
    EXPECT_NEAR(timer.m_Span.totalSeconds(), 1.0, 0.5);

    // The device clock is hours off: only the distance to the boundary counts.
    services_->f_ServiceClock().pin(at(2026, 5, 1, 6, 0, 0));
    // Both clocks have to move before the next frame: the device clock ends the countdown, and the
    // service clock supplies the answer to the read that follows.
    app_->clock().advance(engine::TimeSpan::fromSeconds(1.0));
    frames(1);
    // Tracking is off while the answer is awaited, and comes back on once the new slot has
    // arrived.
    EXPECT_FALSE(timer.m_TrackTimer);
    settle();
    EXPECT_EQ(Fragment_Manager::m_Instance->m_DailyShopFrags, 1);
    EXPECT_NEAR(timer.m_Span.totalSeconds(), 6 * 3600.0, 1.0);
    EXPECT_TRUE(timer.m_TrackTimer);
}
