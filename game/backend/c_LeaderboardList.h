#pragma once
// Mirror of a leaderboard answer: the entries in answer order, each with its numbers as decimal text and the
// position counted from 0. The version field keeps its lower-case name, so the answer's "Version" does not
// fill it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct c_Profile
{
    std::string PublisherId;
    std::string TitleId;
    std::string PlayerId;
    std::string DisplayName;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_LeaderboardData
{
    std::string PlayFabId;
    std::string DisplayName;
    std::string StatValue;
    std::string Position;
    c_Profile Profile;

    void f_Read(const nlohmann::json& p_Json);
};

struct c_LeaderboardList
{
    std::vector<c_LeaderboardData> Leaderboard;
    std::int32_t version = 0;

    void f_Read(const nlohmann::json& p_Json);
    nlohmann::json f_ToJson() const;
};
