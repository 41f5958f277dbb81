#pragma once
// The local app services: the dependency check answers the configured status from a thread of its own after
// the configured delay, as the real check completes on a background task. Destruction waits for checks still
// running; a check still in its delay then ends without an answer.
#include "services/firebase/FirebaseApp.h"
#include "services/firebase/LocalFirebaseSettings.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace services::firebase
{

class LocalFirebaseApp : public FirebaseApp
{
public:
    explicit LocalFirebaseApp(LocalFirebaseSettings settings);
    LocalFirebaseApp(const LocalFirebaseApp&) = delete;
    LocalFirebaseApp& operator=(const LocalFirebaseApp&) = delete;
    ~LocalFirebaseApp() override;

    void checkAndFixDependencies(CheckDone done) override;
    App* defaultApp() override { return &defaultApp_; }

private:
    LocalFirebaseSettings settings_;
    App defaultApp_{"default"};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::vector<std::thread> checks_;
};

} // namespace services::firebase
