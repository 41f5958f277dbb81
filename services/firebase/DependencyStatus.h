#pragma once
// The outcome of the dependency check: whether the services' requirements are present on this device, and
// if not, why. Names are the ones the settings and the log use.
#include <optional>
#include <string_view>

namespace services::firebase
{

enum class DependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

// "available", "unavailable-disabled", ... "unavailable-other".
std::string_view dependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> parseDependencyStatus(std::string_view name);

} // namespace services::firebase
