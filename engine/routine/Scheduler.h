#pragma once
// Runs routines. start() runs a routine at once up to its first wait, optionally under a string tag;
// stopAll(tag) ends every routine of that tag. Each frame step resumes the routines whose wait is over, on
// scaled time: with a time scale of 0 no wait ends, not even a one-frame wait, which is what makes the
// pause freeze the game. Routines are not tied to any object's active flag.
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct Time;

struct RoutineTask
{
    enum class Wait
    {
        None,
        Seconds,
        Frame
    };

    Scheduler* scheduler = nullptr;
    Routine::Handle root;
    Routine::Handle leaf; // the innermost routine that is waiting
    std::string tag;
    Wait wait = Wait::None;
    double wakeAt = 0.0;
    long long suspendedFrame = 0;
    bool stopped = false;   // asked to stop while it was executing
    bool executing = false; // inside resume(), possibly several levels up
};

class Scheduler
{
public:
    explicit Scheduler(const Time* time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Running and stopping.
    void start(Routine routine, std::string_view tag = {});
    void stopAll(std::string_view tag);
    void stopEverything();
    int count() const;
    int count(std::string_view tag) const;

    // Called by the scene once per frame, after the components' frame steps.
    void step();

    // Used by the awaitables: scaled time and frame count of the frame being run.
    double now() const;
    long long frame() const;

private:
    void resume(RoutineTask* task);
    void finish(RoutineTask* task);
    RoutineTask* acquire();

    std::vector<std::unique_ptr<RoutineTask>> storage_;
    std::vector<RoutineTask*> free_;
    std::vector<RoutineTask*> active_;
    std::vector<std::pair<RoutineTask*, Routine::Handle>> snapshot_;
    const Time* time_;
};

} // namespace engine
