/*
 * Owns the running coroutines and drives them from step(). start() takes a coroutine over, ties it
 * to a recycled task and runs it to its first wait; step() resumes the tasks whose wait is over.
 * Both go through resume(), which passes a task to finish() once its root is done or it was
 * stopped while running. Time is only read here, so the Time object must outlive the scheduler and
 * be advanced elsewhere before step().
 */
#include "engine/routine/Scheduler.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{

namespace
{
// Scaled time accumulates frame by frame in floating point; a wait due within this margin is due.
constexpr double kWaitEpsilon = 1e-7;
} // namespace

Scheduler::Scheduler(const Time* time) : time_(time)
{
    active_.reserve(64);
    snapshot_.reserve(64);
}

Scheduler::~Scheduler()
{
    stopEverything();
}

double Scheduler::now() const
{
    return time_->time;
}

long long Scheduler::frame() const
{
    return time_->frameCount;
}

RoutineTask* Scheduler::acquire()
{
    if (free_.empty())
    {
        // Tasks sit behind unique_ptr so that their addresses hold when storage_ grows; promises
        // and the lists keep raw pointers to them.
        storage_.push_back(std::make_unique<RoutineTask>());
        return storage_.back().get();
    }
    RoutineTask* task = free_.back();
    free_.pop_back();
    return task;
}

void Scheduler::start(Routine routine, std::string_view tag)
{
    Routine::Handle h = routine.release();
    if (!h)
    {
        return;
    }
    RoutineTask* task = acquire();
    task->scheduler = this;
    task->root = h;
    task->leaf = h;
    task->tag.assign(tag);
    task->wait = RoutineTask::Wait::None;
    task->stopped = false;
    h.promise().task = task;
    // Listed before it runs, because finish() ignores tasks not in active_ and the routine may end
    // within this first resume.
    active_.push_back(task);
    resume(task);
}

void Scheduler::resume(RoutineTask* task)
{
    task->wait = RoutineTask::Wait::None;
    // Tells stopAll() that this coroutine is on the stack and must not be destroyed yet.
    task->executing = true;
    task->leaf.resume();
    task->executing = false;
    if (task->root.done())
    {
        // Copied out first, since finish() destroys the frame that holds the promise. The error
        // then leaves through start() or step().
        std::exception_ptr error = task->root.promise().error;
        finish(task);
        if (error)
        {
            std::rethrow_exception(error);
        }
    }
    else if (task->stopped)
    {
        finish(task);
    }
}

void Scheduler::finish(RoutineTask* task)
{
    auto it = std::find(active_.begin(), active_.end(), task);
    if (it == active_.end())
    {
        return;
    }
    active_.erase(it);
    Routine::Handle root = std::exchange(task->root, {});
    task->leaf = {};
    task->wait = RoutineTask::Wait::None;
    task->stopped = false;
    free_.push_back(task);
    // Last on purpose: destroying the frame runs the destructors of the routine's locals, which
    // may call back into the scheduler and must find its lists consistent. Child routines held in
    // the frame go with it.
    root.destroy();
}

void Scheduler::stopAll(std::string_view tag)
{
    // Goes backwards because finish() erases from active_. The index is checked again since
    // destructors run by finish() may have removed further tasks.
    for (std::size_t i = active_.size(); i-- > 0;)
    {
        if (i >= active_.size())
        {
            continue;
        }
        RoutineTask* task = active_[i];
        if (task->tag != tag)
        {
            continue;
        }
        if (task->executing)
        {
            // A routine stopping its own tag runs on to its next wait or its end, where resume()
            // finishes it.
            task->stopped = true;
        }
        else
        {
            finish(task);
        }
    }
}

void Scheduler::stopEverything()
{
    while (!active_.empty())
    {
        finish(active_.back());
    }
}

// Includes tasks marked as stopped but still running, which the count by tag leaves out.
int Scheduler::count() const
{
    return static_cast<int>(active_.size());
}

int Scheduler::count(std::string_view tag) const
{
    return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                          [&](const RoutineTask* t) { return t->tag == tag && !t->stopped; }));
}

void Scheduler::step()
{
    // A time scale of zero also holds back waits for the next frame, not just timed ones.
    if (time_->timeScale == 0.0f)
    {
        return;
    }
    const double now = time_->time;
    const long long frame = time_->frameCount;
    snapshot_.clear();
    // Resuming can start or finish tasks and so change active_, hence the loop over a copy. The
    // root is kept alongside because a task finished meanwhile may already serve another routine.
    for (RoutineTask* task : active_)
    {
        snapshot_.emplace_back(task, task->root);
    }
    for (auto [task, root] : snapshot_)
    {
        if (task->root != root || task->stopped)
        {
            continue;
        }
        // With wakeAt 1.0, a time of 0.99999995 is due, while 0.9999998 is not.
        const bool due = (task->wait == RoutineTask::Wait::Seconds && now + kWaitEpsilon >= task->wakeAt) ||
                         (task->wait == RoutineTask::Wait::Frame && frame > task->suspendedFrame);
        if (due)
        {
            resume(task);
        }
    }
}

} // namespace engine
