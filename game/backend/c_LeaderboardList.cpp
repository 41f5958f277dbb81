/*
 * Reads a leaderboard answer into nested records and writes a reduced form back out. The output
 * leaves out each row's Profile, so a written and re-read list has lost it.
 */
#include "game/backend/c_LeaderboardList.h"

#include "game/backend/MirrorReader.h"

void c_Profile::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "PublisherId", PublisherId);
    MirrorReader::f_Read(p_Json, "TitleId", TitleId);
    MirrorReader::f_Read(p_Json, "PlayerId", PlayerId);
    MirrorReader::f_Read(p_Json, "DisplayName", DisplayName);
}

void c_LeaderboardData::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "PlayFabId", PlayFabId);
    MirrorReader::f_Read(p_Json, "DisplayName", DisplayName);
    MirrorReader::f_Read(p_Json, "StatValue", StatValue);
    MirrorReader::f_Read(p_Json, "Position", Position);
    MirrorReader::f_Read(p_Json, "Profile", Profile);
}

void c_LeaderboardList::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "Leaderboard", Leaderboard);
    MirrorReader::f_Read(p_Json, "version", version);
}

nlohmann::json c_LeaderboardList::f_ToJson() const
{
    // Starting from an explicit array makes an empty board come out as [] and not as null.
    nlohmann::json rows = nlohmann::json::array();
    for (const c_LeaderboardData& row : Leaderboard)
    {
        // StatValue and Position are strings in the record and stay quoted in the output, e.g.
        // "Position": "0".
        rows.push_back({{"PlayFabId", row.PlayFabId},
                        {"DisplayName", row.DisplayName},
                        {"StatValue", row.StatValue},
                        {"Position", row.Position}});
    }
    return {{"Leaderboard", rows}, {"version", version}};
}
