#pragma once
// A frame-stepped routine written as a C++20 coroutine. A routine does nothing until a Scheduler starts it;
// it then runs at once up to its first wait. Inside a routine:
//   co_await engine::Seconds{s};   // resume once s seconds of scaled time have passed
//   co_await engine::NextFrame{};  // resume on the next frame step
//   co_await otherRoutine();       // run a child routine to its end, then go on
// Coroutine frames come from a recycling pool, so starting routines during play does not touch the heap
// once the pool has warmed up.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace engine
{

class Scheduler;
struct RoutineTask;

class Routine
{
public:
    struct promise_type
    {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    if (auto next = h.promise().continuation)
                    {
                        return next;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to a scheduler.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

// Waits scaled seconds; a wait of 0 or less resumes on the next frame step.
struct Seconds
{
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits one frame step.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
