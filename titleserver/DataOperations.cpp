/*
 * Answers the read and update calls for a player's own data, standing between the parsed request
 * and the UserDataStore. Both methods read their parameters from call.fields, call finish() before
 * acting on them, and then apply the title's own rules. An update gathers its writes and removals
 * first and checks the whole set, so a refused call never reaches the store. Nothing is kept
 * between calls; config_ and userData_ are references and must outlive the object.
 */
#include "titleserver/DataOperations.h"

#include "titleserver/ApiError.h"

#include <climits>
#include <fmt/format.h>

namespace titleserver
{

using nlohmann::json;

DataOperations::DataOperations(const TitleConfig& config, const UserDataStore& userData)
    : config_(config), userData_(userData)
{
}

json DataOperations::getUserData(ApiCall& call)
{
    const auto keys = call.fields.optionalStringList("Keys", 1000, config_.limits.userDataKeyLength);
    const auto playFabId = call.fields.optionalString("PlayFabId", ApiCall::kIdLength);
    const auto ifChanged = call.fields.optionalInteger("IfChangedFromDataVersion", 0, UINT32_MAX);
    call.fields.finish();
    // An absent or empty PlayFabId stands for the caller; anything else must equal the player of
    // the call.
    if (playFabId && !playFabId->empty() && *playFabId != call.playerId)
    {
        throw ApiError("NotAuthorizedByTitle", "A player may read only their own data",
                       {{"PlayFabId", {"Only your own PlayFabId is allowed."}}});
    }
    return userData_.read(call.db, call.playerId, keys, ifChanged);
}

json DataOperations::updateUserData(ApiCall& call)
{
    const json* data = call.fields.optionalObject("Data");
    auto removals = call.fields.optionalStringList("KeysToRemove", 1000, 1000);
    const std::string permission = call.fields.optionalString("Permission", 16).value_or("Private");
    if (permission != "Private" && permission != "Public")
    {
        call.fields.problem("Permission", "The Permission must be Private or Public.");
    }
    // A null value stays in the map as nullopt, which asks for the key's deletion. Keys are
    // trimmed on the way in, so two names that trim to the same key share one entry and the later
    // one wins.
    std::map<std::string, std::optional<std::string>> writes;
    if (data)
    {
        for (const auto& [key, value] : data->items())
        {
            if (!value.is_string() && !value.is_null())
            {
                call.fields.problem("Data", "Every value must be a string, or null to delete the key.");
                break;
            }
            writes[RequestFields::trim(key)] =
                value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
        }
    }
    call.fields.finish();
    std::vector<std::string> removeKeys;
    for (const std::string& key : removals.value_or(std::vector<std::string>{}))
    {
        removeKeys.push_back(RequestFields::trim(key));
    }
    // Null entries count too, and a key named in both Data and KeysToRemove counts twice: 6 writes
    // and 5 removals make 11.
    if (writes.size() + removeKeys.size() > static_cast<std::size_t>(config_.limits.userDataKeysPerUpdate))
    {
        throw ApiError("TooManyKeys", fmt::format("At most {} keys may change in one update",
                                                  config_.limits.userDataKeysPerUpdate));
    }
    auto checkKey = [&](const std::string& key, const char* field)
    {
        if (key.empty() || key[0] == '!')
        {
            throw ApiError("InvalidParams", "Invalid input parameters",
                           {{field, {"Keys may not be empty or start with '!'."}}});
        }
        if (key.size() > static_cast<std::size_t>(config_.limits.userDataKeyLength))
        {
            throw ApiError("KeyLengthExceeded", fmt::format("Keys may have at most {} characters",
                                                            config_.limits.userDataKeyLength));
        }
    };
    for (const auto& [key, value] : writes)
    {
        checkKey(key, "Data");
        // A deletion has no value to measure. size() counts bytes, so one UTF-8 character may use
        // up several.
        if (value && value->size() > config_.limits.userDataValueBytes)
        {
            throw ApiError("DataLengthExceeded", fmt::format("Values may have at most {} bytes",
                                                             config_.limits.userDataValueBytes));
        }
    }
    for (const std::string& key : removeKeys)
    {
        checkKey(key, "KeysToRemove");
    }
    return {
        {"DataVersion", userData_.write(call.db, call.playerId, writes, removeKeys, permission, call.nowMs)}};
}

} // namespace titleserver
