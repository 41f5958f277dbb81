/*
 * Translates dependency statuses to and from their text names through one shared table, so both
 * directions agree. Each lookup walks the table and takes the first match.
 */
#include "services/firebase/DependencyStatus.h"

#include <array>
#include <utility>

namespace services::firebase
{

namespace
{

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailable-disabled"},
    {DependencyStatus::UnavailableInvalid, "unavailable-invalid"},
    {DependencyStatus::UnavailableMissing, "unavailable-missing"},
    {DependencyStatus::UnavailablePermission, "unavailable-permission"},
    {DependencyStatus::UnavailableUpdateRequired, "unavailable-update-required"},
    {DependencyStatus::UnavailableUpdating, "unavailable-updating"},
    {DependencyStatus::UnavailableOther, "unavailable-other"},
}};

} // namespace

std::string_view dependencyStatusName(DependencyStatus status)
{
    for (const auto& [value, name] : kNames)
    {
        if (value == status)
        {
            return name;
        }
    }
    // Reached only by a value outside the table, such as one cast from an integer.
    return "unavailable-other";
}

std::optional<DependencyStatus> parseDependencyStatus(std::string_view name)
{
    for (const auto& [value, text] : kNames)
    {
        if (text == name)
        {
            return value;
        }
    }
    // The match is exact and case-sensitive: "Available" gives nullopt, "available" a status.
    return std::nullopt;
}

} // namespace services::firebase
