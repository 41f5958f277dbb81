/*
 * Reads player data into a map of records keyed by name, and writes it back as plain key-to-value
 * pairs.
 */
#include "game/backend/c_PlayerDataList.h"

#include "game/backend/MirrorReader.h"

void c_DataDetails::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "Value", Value);
    MirrorReader::f_Read(p_Json, "LastUpdated", LastUpdated);
    MirrorReader::f_Read(p_Json, "Permission", Permission);
}

void c_Data::f_Read(const nlohmann::json& p_Json)
{
    for (const auto& [key, member] : p_Json.items())
    {
        c_DataDetails details;
        // A member that is not an object still gets its key, with an empty record: {"a": 5} yields
        // "a" with an empty Value.
        if (member.is_object())
        {
            details.f_Read(member);
        }
        insert_or_assign(key, std::move(details));
    }
}

void c_PlayerDataList::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "Data", Data);
    MirrorReader::f_Read(p_Json, "DataVersion", DataVersion);
}

nlohmann::json c_PlayerDataList::f_ToJson() const
{
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, details] : Data)
    {
        // Only Value is written, so LastUpdated and Permission are dropped, and c_Data::f_Read
        // would turn such a plain string into an empty record.
        data[key] = details.Value;
    }
    return {{"Data", data}, {"DataVersion", DataVersion}};
}
