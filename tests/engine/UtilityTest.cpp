/*
 * Checks the small engine utilities that need no scene: random numbers, number formatting, dates
 * and clocks, events and the log. Each test builds its own object and shares no state with the
 * others. Random sources get fixed seeds, so a run repeats exactly, and the formatting cases sit
 * in one table of results and expected texts.
 */
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

TEST(RandomTest, IntegerCoversExactlyZeroToNMinusOne)
{
    Random r(7);
    std::set<int> seen;
    // With 2000 draws over six values, missing one of them by chance is practically impossible, so
    // six distinct values show that the whole range is reachable.
    for (int i = 0; i < 2000; ++i)
    {
        const int v = r.integer(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.integer(1), 0);
    // An empty range gives 0 instead of failing, and equal bounds in `range` give that bound.
    EXPECT_EQ(r.integer(0), 0);
    EXPECT_EQ(r.range(3, 3), 3);
}

TEST(RandomTest, RealStaysWithinBothBoundsAndReachesThem)
{
    Random r(11);
    float lo = 1.0f, hi = 0.0f;
    // The outermost 0.0001 at each end is 1/2000 of the 0.2 width, so about 100 of the 200000
    // draws should fall there.
    for (int i = 0; i < 200000; ++i)
    {
        const float v = r.real(-0.1f, 0.1f);
        ASSERT_GE(v, -0.1f);
        ASSERT_LE(v, 0.1f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.0999f);
    EXPECT_GT(hi, 0.0999f);
    EXPECT_EQ(r.real(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence)
{
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(a.integer(1000), b.integer(1000));
    }
}

TEST(NumberFormatTest, Formats)
{
    struct Case
    {
        std::string got;
        std::string want;
    };
    // `general` keeps seven significant digits, which hides float noise such as that in 0.3f *
    // 3.0f, and turns to an exponent at 12345678 and at 0.00001. `fixed2` and `whole` round halves
    // away from zero, so 2.5 gives 3 and -2.5 gives -3. 2.675f is stored slightly below 2.675 and
    // must still give 2.68, so rounding its exact binary value would fail. `twoDigits` pads but
    // does not cut: 5 gives 05, 123 stays 123.
    const std::vector<Case> cases{
        {NumberFormat::general(0.0), "0"},
        {NumberFormat::general(1299), "1299"},
        {NumberFormat::general(1.5f), "1.5"},
        {NumberFormat::general(0.1f), "0.1"},
        {NumberFormat::general(2.0f), "2"},
        {NumberFormat::general(123.456789), "123.4568"},
        {NumberFormat::general(1234567.0), "1234567"},
        {NumberFormat::general(12345678.0), "1.234568E+07"},
        {NumberFormat::general(0.0001), "0.0001"},
        {NumberFormat::general(0.00001), "1E-05"},
        {NumberFormat::general(-3.25), "-3.25"},
        {NumberFormat::general(0.3f * 3.0f), "0.9"},
        {NumberFormat::fixed2(1.0), "1.00"},
        {NumberFormat::fixed2(2.675f), "2.68"},
        {NumberFormat::fixed2(0.125), "0.13"},
        {NumberFormat::fixed2(-0.125), "-0.13"},
        {NumberFormat::fixed2(0.001), "0.00"},
        {NumberFormat::fixed2(1234.5), "1234.50"},
        {NumberFormat::whole(0.5), "1"},
        {NumberFormat::whole(1.5), "2"},
        {NumberFormat::whole(2.5), "3"},
        {NumberFormat::whole(-2.5), "-3"},
        {NumberFormat::whole(0.4), "0"},
        {NumberFormat::whole(150.6), "151"},
        {NumberFormat::twoDigits(5), "05"},
        {NumberFormat::twoDigits(0), "00"},
        {NumberFormat::twoDigits(123), "123"},
        {NumberFormat::twoDigits(9.5), "10"},
        {NumberFormat::pair(4, 7), "04:07"},
        {NumberFormat::triple(5, 59, 3), "05:59:03"},
    };
    for (const Case& c : cases)
    {
        // Does not stop at a mismatch, so one run reports each wrong format.
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(ClockTest, CalendarAndIsoRoundTrip)
{
    // A leap day half a minute before midnight, so that adding 45 s carries through minute, hour,
    // day and month: 23:59:30 becomes 00:00:15 on 1 March.
    const DateTime t = DateTime::fromCalendar(2024, 2, 29, 23, 59, 30);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 30);
    EXPECT_EQ(t.toIso8601(), "2024-02-29T23:59:30.000Z");
    const DateTime next = t.addSeconds(45);
    EXPECT_EQ(next.toIso8601(), "2024-03-01T00:00:15.000Z");
    const auto parsed = DateTime::parseIso8601("2026-12-22T18:00:00.250Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->millisecond(), 250);
    EXPECT_EQ(parsed->hour(), 18);
    // Text that is no date, a month out of range and characters left over after a valid date each
    // give an empty result.
    EXPECT_FALSE(DateTime::parseIso8601("yesterday"));
    EXPECT_FALSE(DateTime::parseIso8601("2026-13-01T00:00:00Z"));
    EXPECT_FALSE(DateTime::parseIso8601("2026-12-22T18:00:00Zjunk"));
}

TEST(ClockTest, SpansAndComponents)
{
    // From 22:30:15 to 06:00:00 on the next day, across a year's end: 7 h 29 min 45 s. The
    // components are the parts of that span, while `totalHours` is all of it as a fraction, 7 +
    // 29.75 / 60.
    const TimeSpan s = DateTime::fromCalendar(2026, 1, 1, 6) - DateTime::fromCalendar(2025, 12, 31, 22, 30, 15);
    EXPECT_EQ(s.hours(), 7);
    EXPECT_EQ(s.minutes(), 29);
    EXPECT_EQ(s.seconds(), 45);
    EXPECT_NEAR(s.totalHours(), 7.4958333, 1e-6);
    // 26 hours hold one whole day; the rest does not round it up.
    EXPECT_EQ((TimeSpan::fromDays(1) + TimeSpan::fromHours(2)).days(), 1);
    ManualClock clock(DateTime::fromCalendar(2026, 1, 1));
    clock.advance(TimeSpan::fromHours(6));
    EXPECT_EQ(clock.now().hour(), 6);
    DeviceClock device;
    const DateTime before = device.now();
    device.advance(TimeSpan::fromHours(1));
    // At least an hour, not exactly, because the device clock may move on between the two
    // readings.
    EXPECT_GE((device.now() - before).totalSeconds(), 3600.0);
}

TEST(EventTest, ListenersRunInOrderAndLateAddsWaitForNextInvoke)
{
    Event e;
    std::vector<int> order;
    e.addListener([&] { order.push_back(1); });
    // Adds a listener while the event is being invoked. The new one must not run in that same
    // pass, so the order ends at 2.
    e.addListener([&] {
        order.push_back(2);
        e.addListener([&] { order.push_back(3); });
    });
    e.invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    // Clears the listener added during the invoke too, or the next invoke would record a 3.
    e.removeAllListeners();
    e.invoke();
    EXPECT_TRUE(order.empty());
}

TEST(LogTest, CapturesBothLevels)
{
    Log log(nullptr);
    log.setCapture(true);
    log.info("Google");
    log.error("Could not resolve all Firebase dependencies: x");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].level, Log::Level::Info);
    EXPECT_EQ(log.entries()[1].level, Log::Level::Error);
    // `contains` finds a part of an entry's text; the whole message is not needed.
    EXPECT_TRUE(log.contains("Firebase"));
}
