#pragma once
// The app services' entry point as the game uses it: the dependency check, which completes on a background
// thread (its callback must not touch main-loop state such as the scene or the log), and the default app.
#include "services/firebase/App.h"
#include "services/firebase/DependencyStatus.h"

#include <functional>

namespace services::firebase
{

class FirebaseApp
{
public:
    using CheckDone = std::function<void(DependencyStatus)>;

    virtual ~FirebaseApp() = default;

    virtual void checkAndFixDependencies(CheckDone done) = 0;
    virtual App* defaultApp() = 0;
};

} // namespace services::firebase
