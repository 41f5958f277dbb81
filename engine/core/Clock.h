#pragma once
// The device clock, injectable: the game asks now() and never the system directly, so tests and the
// automation channel can move it.
#include "engine/core/DateTime.h"

namespace engine
{

class Clock
{
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The system's UTC clock plus an offset that can be moved forward or back.
class DeviceClock : public Clock
{
public:
    DateTime now() const override;
    void advance(TimeSpan span) { offset_ = offset_ + span; }
    TimeSpan offset() const { return offset_; }

private:
    TimeSpan offset_;
};

// A clock that only moves when told to.
class ManualClock : public Clock
{
public:
    explicit ManualClock(DateTime start = DateTime::fromCalendar(2026, 1, 1)) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advance(TimeSpan span) { now_ = now_ + span; }

private:
    DateTime now_;
};

} // namespace engine
