/*
 * Supplies the memory for coroutine frames and the awaiting side of routines. A routine's waits
 * are written into its RoutineTask, which the Scheduler reads to decide when to resume. Awaiting a
 * child makes it the task's leaf, the coroutine to be resumed next, and its end hands that role
 * back to the parent.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/Scheduler.h"

#include <array>
#include <new>

namespace engine
{

namespace
{
// Recycles coroutine frames by size class so that steady play allocates nothing. Frames above the largest
// class go to the ordinary heap.
class FramePool
{
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64; // up to 4 KiB

    void* allocate(std::size_t size)
    {
        // Rounds up to whole granules: 100 bytes is class 2, a block of 128. Class 63 is the last
        // pooled one, for up to 4032 bytes.
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls >= kClasses)
        {
            return ::operator new(size);
        }
        if (Node* n = free_[cls])
        {
            free_[cls] = n->next;
            return n;
        }
        return ::operator new(cls * kGranule);
    }

    // The size must be the one given to allocate(), since it alone picks the list, or the heap,
    // that the block goes back to.
    void release(void* p, std::size_t size) noexcept
    {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls >= kClasses)
        {
            ::operator delete(p);
            return;
        }
        // A free block holds its own list link in its first bytes, so the lists need no extra
        // memory. The lists are not locked, so routines belong on one thread.
        auto* n = static_cast<Node*>(p);
        n->next = free_[cls];
        free_[cls] = n;
    }

private:
    struct Node
    {
        Node* next;
    };
    std::array<Node*, kClasses> free_{};
};

FramePool& framePool()
{
    static FramePool pool;
    return pool;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    return framePool().allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept
{
    framePool().release(p, size);
}

// Destroys the coroutine still held before taking over the other one, which is left empty.
Routine& Routine::operator=(Routine&& o) noexcept
{
    if (this != &o)
    {
        if (handle_)
        {
            handle_.destroy();
        }
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_)
    {
        handle_.destroy();
    }
}

// Runs when a parent awaits this routine. Returning the child's handle starts it at once without
// nesting another resume() call on the stack.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    if (RoutineTask* task = parent.promise().task)
    {
        task->leaf = handle_;
    }
    return handle_;
}

void Routine::await_resume()
{
    if (handle_)
    {
        if (RoutineTask* task = handle_.promise().task)
        {
            // The leaf goes back to the parent before any rethrow, so a parent that catches the
            // child's error can go on waiting as usual.
            task->leaf = Handle::from_address(handle_.promise().continuation.address());
        }
        if (handle_.promise().error)
        {
            std::rethrow_exception(handle_.promise().error);
        }
    }
}

void Seconds::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask* task = h.promise().task;
    task->leaf = h;
    // Waits by frame number instead of time: suspended in frame 10, it resumes in frame 11 at the
    // earliest.
    if (seconds <= 0.0)
    {
        task->wait = RoutineTask::Wait::Frame;
        task->suspendedFrame = task->scheduler->frame();
        return;
    }
    task->wait = RoutineTask::Wait::Seconds;
    task->wakeAt = task->scheduler->now() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask* task = h.promise().task;
    task->leaf = h;
    task->wait = RoutineTask::Wait::Frame;
    task->suspendedFrame = task->scheduler->frame();
}

} // namespace engine
