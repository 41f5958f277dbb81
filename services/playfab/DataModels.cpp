/*
 * Turns the player data records into JSON and back. A record with a describe() list goes through
 * JsonFields, which walks that one list for both directions, so the names cannot drift apart. The
 * permission enum and UpdateUserDataRequest have hand-written conversions, because they need text
 * for an enumerator and explicit nulls.
 */
#include "services/playfab/DataModels.h"

#include "services/playfab/JsonFields.h"

namespace services::playfab
{

// Field lists: wire name and member, in wire order. Found by the JsonFields helpers through argument lookup.

void describe(UserDataRecord& v, auto&& f)
{
    f("Value", v.value);
    f("LastUpdated", v.lastUpdated);
    f("Permission", v.permission);
}

void describe(GetUserDataRequest& v, auto&& f)
{
    f("Keys", v.keys);
    f("PlayFabId", v.playFabId);
    f("IfChangedFromDataVersion", v.ifChangedFromDataVersion);
}

// Lists only this record's own members, so nothing of the ResultCommon base is read or written
// here.
void describe(GetUserDataResult& v, auto&& f)
{
    f("Data", v.data);
    f("DataVersion", v.dataVersion);
}

void describe(UpdateUserDataResult& v, auto&& f)
{
    f("DataVersion", v.dataVersion);
}

// Without this overload the JSON library would write the enumerator as its number.
void to_json(nlohmann::json& j, const UserDataPermission& v)
{
    j = v == UserDataPermission::Public ? "Public" : "Private";
}

void from_json(const nlohmann::json& j, UserDataPermission& v)
{
    // Text other than "Public", whatever its case, reads as Private; a value that is not a string
    // throws.
    v = j.get<std::string>() == "Public" ? UserDataPermission::Public : UserDataPermission::Private;
}

void to_json(nlohmann::json& j, const UpdateUserDataRequest& v)
{
    j = nlohmann::json::object();
    if (v.data)
    {
        nlohmann::json data = nlohmann::json::object();
        for (const auto& [key, value] : *v.data)
        {
            // Deletion has to travel as a JSON null, which put() would leave out: {"a": "1", "b":
            // nullopt} becomes {"a":"1","b":null}.
            data[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        }
        j["Data"] = data;
    }
    JsonFields::put(j, "KeysToRemove", v.keysToRemove);
    JsonFields::put(j, "Permission", v.permission);
    JsonFields::put(j, "CustomTags", v.customTags);
}

// clang-format off
void to_json(nlohmann::json& j, const UserDataRecord& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UserDataRecord& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const GetUserDataRequest& v) { JsonFields::write(j, v); }
void to_json(nlohmann::json& j, const GetUserDataResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, GetUserDataResult& v) { JsonFields::read(j, v); }
void to_json(nlohmann::json& j, const UpdateUserDataResult& v) { JsonFields::write(j, v); }
void from_json(const nlohmann::json& j, UpdateUserDataResult& v) { JsonFields::read(j, v); }
// clang-format on

} // namespace services::playfab
