#pragma once
// Mirror of a statistics answer: the player's statistics as one list of entries in the shape of an update
// (name, value, version), so the same list is what the next send carries. Version is never taken from a
// load and never sent, so every send writes the statistic's current version.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct c_StatisticUpdate
{
    std::string StatisticName;
    std::int32_t Value = 0;
    std::optional<std::uint32_t> Version;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_ListStatistic
{
    std::vector<c_StatisticUpdate> Statistics;

    void f_Read(const nlohmann::json& p_Json);
    nlohmann::json f_ToJson() const;
};
