/*
 * Reads the entries of a statistics answer and turns the list back into JSON, name and value only.
 */
#include "game/backend/c_ListStatistic.h"

#include "game/backend/MirrorReader.h"

void c_StatisticUpdate::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "StatisticName", StatisticName);
    MirrorReader::f_Read(p_Json, "Value", Value);
}

void c_ListStatistic::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "Statistics", Statistics);
}

nlohmann::json c_ListStatistic::f_ToJson() const
{
    // The result is the bare array, without the "Statistics" member that f_Read looks for; an
    // empty list gives [].
    nlohmann::json list = nlohmann::json::array();
    for (const c_StatisticUpdate& entry : Statistics)
    {
        list.push_back({{"StatisticName", entry.StatisticName}, {"Value", entry.Value}});
    }
    return list;
}
