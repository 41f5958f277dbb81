/*
 * Runs each dependency check on its own thread, which sleeps on a condition variable so that
 * destruction can cut the delay short.
 */
#include "services/firebase/LocalFirebaseApp.h"

namespace services::firebase
{

LocalFirebaseApp::LocalFirebaseApp(LocalFirebaseSettings settings) : settings_(settings) {}

LocalFirebaseApp::~LocalFirebaseApp()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    // Joined without the mutex, which a waking check must take again before it can finish.
    for (std::thread& check : checks_)
    {
        check.join();
    }
}

void LocalFirebaseApp::checkAndFixDependencies(CheckDone done)
{
    std::lock_guard lock(mutex_);
    checks_.emplace_back(
        [this, done = std::move(done)]
        {
            {
                std::unique_lock wait(mutex_);
                if (stop_.wait_for(wait, settings_.checkDelay, [this] { return stopping_; }))
                {
                    return;
                }
            }
            // The lock is released by now, so the callback may start another check.
            if (done)
            {
                done(settings_.status);
            }
        });
}

} // namespace services::firebase
