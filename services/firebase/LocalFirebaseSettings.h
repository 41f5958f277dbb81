#pragma once
// What the local dependency check reports, and after how long.
#include "services/firebase/DependencyStatus.h"

#include <chrono>

namespace services::firebase
{

struct LocalFirebaseSettings
{
    DependencyStatus status = DependencyStatus::Available;
    std::chrono::milliseconds checkDelay{20};
};

} // namespace services::firebase
